#pragma once

#include <string_view>
#include <vector>

#include "engine/render/shaders/gpu_shader.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// How "normalMatrix" takes normals into view space.
enum class NormalSpace {
    None,
    /// Without the world's scale, and with z toward the viewer.
    Scene,
    /// Without the world's scale, and with z away from the viewer.
    Character,
    /// With the world's scale, and with z toward the viewer.
    Environment,
};

Matrix4x4 MakeNormalMatrix(NormalSpace space, const Matrix4x4& view, const Matrix4x4& world);

/// What tells most of the game's shaders apart.
struct ShaderRecipe {
    /// Files in "[SP]", without their extensions.
    const char* vertexProgram;
    const char* pixelProgram;
    /// For each sampler, which of the material's textures it gets.
    std::vector<size_t> samplers;
    NormalSpace normalSpace = NormalSpace::None;
};

/// A shader that follows a recipe. One that has constants of its own derives from `GameShaderFor`.
class GameShader : public GpuShader {
public:
    explicit GameShader(ShaderRecipe recipe);

    void SetParameters(ShaderMaterial* material) override;

protected:
    Matrix4x4 GetNormalMatrix() const;

private:
    ShaderRecipe recipe;
    Ref<Texture> missingTexture;
};

template <class Material>
class GameShaderFor : public GameShader {
public:
    using GameShader::GameShader;

    void SetParameters(ShaderMaterial* material) override {
        GameShader::SetParameters(material);
        if (const auto* own = dynamic_cast<const Material*>(material)) Apply(*own);
    }

protected:
    virtual void Apply(const Material& material) = 0;
};

}  // namespace tavrolo
