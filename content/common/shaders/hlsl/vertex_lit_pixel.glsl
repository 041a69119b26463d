uniform sampler2D Texture;
#include "level_light.glsl"

in vec4 color;
in vec2 texCoord0;

vec4 Pixel() {
    return LightScenery(texture(Texture, texCoord0), color);
}
