// A bell curve along AXIS, nine texels wide with a step of blurSize between them, clamped at the edges. Each texel is
// read on its own, which the software rasteriser does faster than filtered reads that blend two texels each.
uniform sampler2D Texture;
uniform float blurSize;
uniform float alpha;

in vec2 texCoord0;

const int kReach = 4;
const float kWeights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);

// Converting cuts towards 0, which differs from rounding down only below 0, where the clamp takes both to the edge.
vec4 Texel(vec2 at, ivec2 last) {
    return texelFetch(Texture, clamp(ivec2(at), ivec2(0), last), 0);
}

vec4 Pixel() {
    ivec2 size = textureSize(Texture, 0);
    vec2 at = texCoord0 * vec2(size);
    vec2 step = AXIS * blurSize * vec2(size);
    vec4 sum = kWeights[0] * Texel(at, size - 1);
    for (int i = 1; i <= kReach; ++i) {
        vec2 reach = step * float(i);
        sum += kWeights[i] * (Texel(at - reach, size - 1) + Texel(at + reach, size - 1));
    }
    return alpha * sum;
}
