// Shows a render target, whose alpha is not an opacity.
uniform sampler2D Texture;

in vec2 texCoord0;

vec4 Pixel() {
    return vec4(texture(Texture, texCoord0).rgb, 1.0);
}
