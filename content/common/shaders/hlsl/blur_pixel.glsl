// A nine-texel bell curve along AXIS. Filtering lets each sample off the centre stand for two texels.
uniform sampler2D Texture;
uniform float blurSize;
uniform float alpha;

in vec2 texCoord0;

vec4 Pair(float texels) {
    vec2 reach = AXIS * blurSize * texels;
    return texture(Texture, texCoord0 - reach) + texture(Texture, texCoord0 + reach);
}

vec4 Pixel() {
    return alpha * (0.2270 * texture(Texture, texCoord0) + 0.3162 * Pair(1.3846) + 0.0703 * Pair(3.2308));
}
