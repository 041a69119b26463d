#pragma once

#include <memory>
#include <string_view>

#include "engine/render/resources/resource_cache.h"
#include "engine/render/shaders/shader_constant.h"
#include "engine/render/shaders/shader_material.h"

namespace orvandel {

/// A vertex and a pixel program, and the code that feeds them. docs/rendering.md shows how to write one.
///
/// Any thread may make and release a shader; it is compiled on the main thread, where errors are reported. A draw calls
/// `Begin`, `SetParameters`, draws, and then calls `FinishParameters` and `End`.
class GpuShader : public CachedResource {
public:
    /// Draws flat magenta, as "MissingShader" does, until it is given programs.
    GpuShader();
    GpuShader(std::string_view vertexPath, std::string_view pixelPath) { LoadFromFiles(vertexPath, pixelPath); }

    /// False, with a report, when a file or one that it includes is missing; the shader then draws flat magenta.
    bool LoadFromFiles(std::string_view vertexPath, std::string_view pixelPath);
    bool CreateFromSource(std::string_view vertexText, std::string_view pixelText);

    virtual void Begin() {}
    /// Binds the material's textures to the samplers, in order. The material may be null.
    virtual void SetParameters(ShaderMaterial* material);
    virtual void FinishParameters(ShaderMaterial* /*material*/) {}
    virtual void End() {}

    /// The two programs share their constants. The handle is false when neither declares the name.
    ShaderConstant FindConstant(std::string_view name) { return ShaderConstant(program->FindUniform(name)); }

    /// Sets those of "matrixWorld", "matrixView", "matrixProjection", "matrixWorldView" and
    /// "matrixWorldViewProjection" that the programs declare, from the `RenderEngine`.
    void SetEngineMatrices();

    platform::GpuProgram& Gpu() { return *program; }

private:
    struct EngineMatrices {
        ShaderConstant world, view, projection, worldView, worldViewProjection;
    };

    std::unique_ptr<platform::GpuProgram> program;
    EngineMatrices matrices;
};

using Shader = GpuShader;

/// Base of a shader that reads values from one kind of material. Its textures are bound before `Apply` is called.
template <class Material>
class MaterialShader : public GpuShader {
public:
    using GpuShader::GpuShader;

    void SetParameters(ShaderMaterial* material) override {
        GpuShader::SetParameters(material);
        if (const auto* own = dynamic_cast<const Material*>(material)) Apply(*own);
    }

protected:
    virtual void Apply(const Material& material) = 0;
};

}  // namespace orvandel
