#pragma once

/// The GLSL of the engine's own shaders.
namespace orvandel {

/// Transforms the position and hands on the colour and two sets of texture coordinates. Suits most simple shaders.
inline constexpr const char* kStandardVertexProgram = R"(
uniform mat4 matrixWorldViewProjection;
out vec4 color;
out vec2 texCoord0;
out vec2 texCoord1;

vec4 Vertex() {
    color = inColor;
    texCoord0 = inTexCoord0;
    texCoord1 = inTexCoord1;
    return matrixWorldViewProjection * inPosition;
}
)";

inline constexpr const char* kMissingPixelProgram = "vec4 Pixel() { return vec4(1.0, 0.0, 1.0, 1.0); }";

inline constexpr const char* kPositionOnlyPixelProgram = "vec4 Pixel() { return vec4(1.0); }";

inline constexpr const char* kColorPixelProgram = R"(
in vec4 color;

vec4 Pixel() { return color; }
)";

inline constexpr const char* kTexturePixelProgram = R"(
uniform sampler2D Texture;
in vec2 texCoord0;

vec4 Pixel() { return texture(Texture, texCoord0); }
)";

inline constexpr const char* kTextureColorPixelProgram = R"(
uniform sampler2D Texture;
in vec4 color;
in vec2 texCoord0;

vec4 Pixel() { return color * texture(Texture, texCoord0); }
)";

}  // namespace orvandel
