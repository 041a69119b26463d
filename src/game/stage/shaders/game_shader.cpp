#include "game/stage/shaders/game_shader.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"

namespace tavrolo {
namespace {

Matrix3x3 WithoutScale(const Matrix3x3& m) {
    const auto unit = [](const Vector3& v) { return v.LengthSquared() > 0 ? v.Normalized() : v; };
    return Matrix3x3(unit(m.Column(0)), unit(m.Column(1)), unit(m.Column(2))).Transposed();
}

}  // namespace

Matrix4x4 MakeNormalMatrix(NormalSpace space, const Matrix4x4& view, const Matrix4x4& world) {
    const Matrix3x3 linear = space == NormalSpace::Environment ? world.GetLinear() : WithoutScale(world.GetLinear());
    Matrix3x3 toView = view.GetLinear() * linear;
    if (space != NormalSpace::Character) toView = {toView.Row(0), toView.Row(1), -toView.Row(2)};
    return {toView.Inverted().Transposed(), Vector3()};
}

GameShader::GameShader(ShaderRecipe ownRecipe)
    : GpuShader(String::CreateFormatted("[SP]/%s.vsh", ownRecipe.vertexProgram),
                String::CreateFormatted("[SP]/%s.psh", ownRecipe.pixelProgram)),
      recipe(std::move(ownRecipe)),
      missingTexture(TextureManager::Instance().LoadTexture(TextureManager::kMissingTexture)) {}

void GameShader::SetParameters(ShaderMaterial* material) {
    const auto slots = material ? material->GetTextureSlots() : std::span<Ref<Texture>* const>();
    int stage = 0;
    for (const size_t slot : recipe.samplers) {
        Texture* texture = slot < slots.size() ? slots[slot]->Get() : nullptr;
        SetTextureStage(stage++, texture ? texture : missingTexture.Get());
    }
    if (recipe.normalSpace != NormalSpace::None) FindConstant("normalMatrix").SetMatrix(GetNormalMatrix());
}

Matrix4x4 GameShader::GetNormalMatrix() const {
    const RenderEngine& engine = RenderEngine::Instance();
    return MakeNormalMatrix(recipe.normalSpace, engine.GetView(), engine.GetWorld());
}

}  // namespace tavrolo
