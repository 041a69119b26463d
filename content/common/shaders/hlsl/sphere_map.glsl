// Pictures of a ball, looked up by a view-space direction whose z is toward the viewer.

vec3 SafeNormalize(vec3 v) {
    return v * inversesqrt(max(dot(v, v), 1e-12));
}

vec2 SphereCoord(vec3 direction) {
    return vec2(0.5, -0.5) * SafeNormalize(direction).xy + 0.5;
}

// Diffuse light in the colour, highlight in the alpha.
vec4 DynamicLight(sampler2D lightmap, vec3 normal) {
    // The ball's centre is the middle of texel (16, 16) of 32, not the middle of the picture.
    return texture(lightmap, SphereCoord(normal) + 0.5 / 32.0);
}

vec3 Reflection(sampler2D map, vec3 normal, vec3 fromEye) {
    vec3 ray = reflect(SafeNormalize(fromEye), SafeNormalize(normal));
    return texture(map, SphereCoord(ray + vec3(0.0, 0.0, 1.0))).rgb;
}
