// Scenery under the stage lights. Its own light is baked into LIGHTMAP, or else into the vertex colours; HIGHLIGHT
// makes it glossy.
#include "sphere_map.glsl"

uniform sampler2D Texture;
#ifdef LIGHTMAP
uniform sampler2D Lightmap;
#endif
uniform sampler2D DynamicLightmap;

in vec4 color;
in vec2 texCoord0;
in vec2 texCoord1;
in vec3 normal;

vec4 Pixel() {
#ifdef LIGHTMAP
    vec4 baked = vec4(texture(Lightmap, texCoord1).rgb, 1.0);
#else
    vec4 baked = color;
#endif
    vec4 light = DynamicLight(DynamicLightmap, normal);
    vec4 result = texture(Texture, texCoord0) * (baked + vec4(light.rgb, 0.0));
#ifdef HIGHLIGHT
    result.rgb += light.rgb * light.a * 0.6;
#endif
    return result;
}
