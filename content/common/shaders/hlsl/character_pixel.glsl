// Toon shading. The stage's lights give the colour, and the key light cuts it into a lit and a shaded side.
#include "sphere_map.glsl"

uniform sampler2D Texture;
uniform sampler2D ColorRamp;
uniform sampler2D LightMap;
uniform bool colorOnly;
uniform vec4 glowColor;

in vec2 texCoord0;
in vec3 normal;
in vec3 position;
in float bodyDepth;

const vec3 kLitSide = vec3(1.08, 1.06, 1.03);
const vec3 kShadedSide = vec3(0.94, 0.86, 1.0);
// However the show dims its lights, the dancer reads.
const float kLeastLight = 0.35;
const float kRimStrength = 0.20;
// The outline is found from the alpha, which stays above the hair pass's alpha test.
const float kFarthestAlpha = 0.52;

// A step that is one pixel wide, or `softness` if that is more.
float Band(float edge, float value, float softness) {
    float width = max(fwidth(value), softness);
    return smoothstep(edge - width, edge + width, value);
}

// Hair is drawn after the outline pass, so surfaces also ink their own edge. Near the edge of a rounded shape, the
// square of how squarely it is seen grows in step with the distance from that edge.
float EdgeInk(float seen) {
    float pixelsFromEdge = seen * seen / max(fwidth(seen * seen), 1e-5);
    return (1.0 - smoothstep(0.8, 1.8, pixelsFromEdge)) * (1.0 - smoothstep(0.35, 0.5, seen));
}

// Both vectors are unit and in view space.
vec4 Shade(vec3 n, vec3 toLight) {
    vec4 surface = texture(Texture, texCoord0);
    vec4 stage = DynamicLight(LightMap, n);
    float facing = dot(n, toLight);
    float grazing = 1.0 - abs(dot(n, SafeNormalize(position)));

    vec3 light = mix(vec3(kLeastLight), vec3(1.0), stage.rgb) * mix(kShadedSide, kLitSide, Band(0.12, facing, 0.03));
    light += texture(ColorRamp, vec2(0.5 + 0.5 * facing, 0.5)).rgb;
    float rim = kRimStrength * Band(0.66, grazing, 0.04) * smoothstep(-0.4, 0.4, n.y + facing);
    vec3 lit = surface.rgb * light + stage.rgb * (rim + 0.08 * Band(0.5, stage.a, 0.1));
    lit *= 1.0 - 0.8 * EdgeInk(1.0 - grazing);

    if (surface.a < 0.5) discard;
    return colorOnly ? glowColor : vec4(lit, mix(1.0, kFarthestAlpha, clamp(bodyDepth, 0.0, 1.0)));
}
