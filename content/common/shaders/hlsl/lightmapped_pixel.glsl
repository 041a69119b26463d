uniform sampler2D Texture;
uniform sampler2D Lightmap;
#include "level_light.glsl"

in vec2 texCoord0;
in vec2 texCoord1;

vec4 Pixel() {
    return LightScenery(texture(Texture, texCoord0), vec4(texture(Lightmap, texCoord1).rgb, 1.0));
}
