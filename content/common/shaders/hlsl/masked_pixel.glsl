// A picture cut to the shape of a mask, which lies at MASK_COORD.
uniform sampler2D Texture;
uniform sampler2D Mask;

in vec4 color;
in vec2 texCoord0;
in vec2 texCoord1;

vec4 Pixel() {
    vec4 result = color * texture(Texture, texCoord0);
    result.a *= texture(Mask, MASK_COORD).a;
    return result;
}
