// Scenery under the stage lights, which add to the light that is baked into it. GLOSS scales their highlight.
#include "sphere_map.glsl"

uniform sampler2D DynamicLightmap;

in vec3 normal;

vec4 LightScenery(vec4 surface, vec4 baked) {
    vec4 light = DynamicLight(DynamicLightmap, normal);
    return surface * (baked + vec4(light.rgb, 0.0)) + vec4(GLOSS * light.a * light.rgb, 0.0);
}
