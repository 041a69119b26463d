#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/gpu_object.h"

namespace platform {

/// A program is linked twice, with and without the alpha test: a pixel program that may discard keeps the rasteriser
/// from testing depth before it shades, and so from passing over hidden pixels.
enum class AlphaTesting : uint8_t { Off, On };
constexpr size_t kAlphaTestingCount = 2;

/// One uniform of a program. It keeps its value from draw to draw.
class GpuUniform {
public:
    enum class Type : uint8_t { Bool, Int, Float, Vec2, Vec3, Vec4, Mat4 };

    GpuUniform(std::string_view name, Type type) : name(name), type(type) {}

    const std::string& Name() const { return name; }
    std::span<const float> Values() const { return values; }

    /// Stores up to 16 values, a matrix row by row. The uniform takes as many as its type needs.
    void Set(std::span<const float> newValues);

private:
    friend class GpuProgram;

    void Upload(AlphaTesting variant);

    std::string name;
    Type type;
    std::array<float, 16> values{};
    /// For each of the program's two variants.
    std::array<bool, kAlphaTestingCount> stale{};
    std::array<int, kAlphaTestingCount> location{-1, -1};
};

/// A vertex and a pixel program in GLSL 3.30, which share one set of uniforms.
///
/// The vertex text defines `vec4 Vertex()`, which returns the clip position, and reads any of `inPosition` (vec4),
/// `inNormal`, `inTangent`, `inBinormal` (vec3), `inColor`, `inColor1` (vec4) and `inTexCoord0` to `inTexCoord3`
/// (vec2). The pixel text defines `vec4 Pixel()`. The backend adds the version, the inputs and each `main`.
///
/// Uniforms are read from the text, so they are known on any thread and without a context; arrays and blocks are not
/// supported. Samplers are numbered in the order of their declarations.
class GpuProgram {
public:
    GpuProgram(std::string vertexText, std::string pixelText);

    /// Null when the texts declare no such uniform. The pointer lasts as long as the program.
    GpuUniform* FindUniform(std::string_view name);

    size_t SamplerCount() const { return samplers.size(); }
    bool NeedsLink() const { return !programs[0].Exists(); }

private:
    friend class Graphics;

    /// What the two `main` functions read.
    struct Epilogue {
        GpuUniform halfPixel{"backendHalfPixel", GpuUniform::Type::Vec2};
        GpuUniform alphaRef{"backendAlphaRef", GpuUniform::Type::Float};
        GpuUniform alphaPasses{"backendAlphaPasses", GpuUniform::Type::Int};
    };

    void ReadDeclarations(std::string_view text);
    void Declare(std::string_view type, std::string_view name);

    /// Links both variants. Returns the driver's complaint, or nothing on success. Leaves the current program changed.
    std::string Link();
    std::string LinkVariant(AlphaTesting variant);
    void Locate(AlphaTesting variant);
    void UploadUniforms(AlphaTesting variant);

    std::string vertexText;
    std::string pixelText;
    std::vector<GpuUniform> uniforms;
    std::vector<std::string> samplers;
    Epilogue epilogue;
    bool linked = false;
    std::array<GpuObject, kAlphaTestingCount> programs{GpuObject(GpuObject::Kind::Program),
                                                       GpuObject(GpuObject::Kind::Program)};
};

}  // namespace platform
