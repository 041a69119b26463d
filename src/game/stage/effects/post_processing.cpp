#include "game/stage/effects/post_processing.h"

#include <algorithm>

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_target.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/shaders/materials.h"
#include "game/stage/shaders/screen_quad.h"

namespace tavrolo {
namespace {

RenderWindow& Window() {
    return RenderDevice::Instance().GetMainWindow();
}

void Cover(const Vector2& size, Texture* texture, Color32 tint = Color32::kWhite) {
    DrawTexturedRect(0, 0, size.x, size.y, tint, texture);
}

}  // namespace

struct PostProcessing::Resources {
    Resources(int width, int height)
        : sources(RenderTarget::DepthOf{Window()}),
          glow(std::max(width / 2, 1), std::max(height / 2, 1)),
          halfBlurred(glow.GetWidth(), glow.GetHeight()),
          size(glow.GetTexture()->GetSize()),
          camera(size.x, size.y) {
        glow.GetTexture()->SetAddressing(AddressMode::Clamp);
        halfBlurred.GetTexture()->SetAddressing(AddressMode::Clamp);
    }

    void Blur(GpuShader& shader, float texels, const RenderTarget& from, RenderTarget& to) {
        const ScopedRenderTarget target(to);
        material->texture = from.GetTexture();
        material->blurSize = 1 / texels;
        DrawScreenQuad(shader, material.Get(), {{}, size});
    }

    RenderTarget sources, glow, halfBlurred;
    Vector2 size;
    OrthogonalCamera camera;
    Ref<BlurShaderMaterial> material = MakeRef<BlurShaderMaterial>();
    Ref<Shader> horizontal, vertical;
};

PostProcessing::PostProcessing() = default;
PostProcessing::~PostProcessing() = default;

void PostProcessing::Init() {
    resources = std::make_unique<Resources>(Window().GetWidth(), Window().GetHeight());
}

void PostProcessing::Load() {
    resources->horizontal = ShaderManager::Instance().GetShader("BlurHorizontalShader");
    resources->vertical = ShaderManager::Instance().GetShader("BlurVerticalShader");
}

void PostProcessing::Deinit() {
    resources.reset();
}

void PostProcessing::BeginScene(bool clear) {
    resources->sources.Bind();
    if (clear) RenderDevice::Instance().Clear(ClearFlags::Color, Color32::kBlack.WithAlpha(0));
}

void PostProcessing::EndScene() {
    Window().Bind();
}

void PostProcessing::RenderGlow() {
    Resources& r = *resources;
    r.sources.ReadBack(*r.glow.GetTexture());

    const FxLevelSettings& settings = FxManager::Instance().GetLevelSettings();
    const ScopedCamera camera(r.camera);
    const RenderState::AlphaBlendEnable opaque(false);
    r.material->alpha = settings.blurStrength;
    for (int pass = 0; pass < settings.blurSamples; ++pass) {
        r.Blur(*r.horizontal, r.size.x, r.glow, r.halfBlurred);
        r.Blur(*r.vertical, r.size.y, r.halfBlurred, r.glow);
    }
}

void PostProcessing::Render(RendererInterface&) {
    const Vector2 screen = resources->sources.GetTexture()->GetSize();
    const RenderState::ZEnable onTop(false);
    const int grey = FxManager::Instance().GetLevelSettings().blendFactor;
    const RenderState::Blending additive(Blend::One, Blend::One);
    Cover(screen, resources->glow.GetTexture().Get(), {grey, grey, grey});
}

}  // namespace tavrolo
