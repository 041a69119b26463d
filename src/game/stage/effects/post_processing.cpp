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

/// The glow is blurred in two sizes: once at half the screen's, and after that, when the picture has no detail left
/// that a smaller one would lose, at a quarter with a narrower curve, which is a quarter of the work a pass.
struct PostProcessing::Resources {
    /// A picture and another of its size to blur it through.
    struct Stage {
        Stage(int width, int height)
            : picture(std::max(width, 1), std::max(height, 1)),
              between(picture.GetWidth(), picture.GetHeight()),
              size(picture.GetTexture()->GetSize()),
              camera(size.x, size.y) {
            picture.GetTexture()->SetAddressing(AddressMode::Clamp);
            between.GetTexture()->SetAddressing(AddressMode::Clamp);
        }

        RenderTarget picture, between;
        Vector2 size;
        OrthogonalCamera camera;
    };

    Resources(int width, int height)
        : sources(RenderTarget::DepthOf{Window()}), half(width / 2, height / 2), quarter(width / 4, height / 4) {}

    /// One pass along each axis.
    void Blur(Stage& stage, GpuShader& alongX, GpuShader& alongY) {
        const ScopedCamera camera(stage.camera);
        BlurInto(alongX, stage.size.x, stage.picture, stage.between);
        BlurInto(alongY, stage.size.y, stage.between, stage.picture);
    }

    void BlurInto(GpuShader& shader, float texels, const RenderTarget& from, RenderTarget& to) {
        const ScopedRenderTarget target(to);
        material->texture = from.GetTexture();
        material->blurSize = 1 / texels;
        DrawScreenQuad(shader, material.Get(), {{}, Vector2(to.GetWidth(), to.GetHeight())});
    }

    RenderTarget sources;
    Stage half, quarter;
    Ref<BlurShaderMaterial> material = MakeRef<BlurShaderMaterial>();
    Ref<Shader> horizontal, vertical, narrowHorizontal, narrowVertical;
    /// What `Render` adds to the scene.
    Texture* blurred = half.picture.GetTexture().Get();
};

PostProcessing::PostProcessing() = default;
PostProcessing::~PostProcessing() = default;

void PostProcessing::Init() {
    resources = std::make_unique<Resources>(Window().GetWidth(), Window().GetHeight());
}

void PostProcessing::Load() {
    resources->horizontal = ShaderManager::Instance().GetShader("BlurHorizontalShader");
    resources->vertical = ShaderManager::Instance().GetShader("BlurVerticalShader");
    resources->narrowHorizontal = ShaderManager::Instance().GetShader("BlurNarrowHorizontalShader");
    resources->narrowVertical = ShaderManager::Instance().GetShader("BlurNarrowVerticalShader");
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
    r.sources.ReadBack(*r.half.picture.GetTexture());
    r.blurred = r.half.picture.GetTexture().Get();

    const FxLevelSettings& settings = FxManager::Instance().GetLevelSettings();
    if (settings.blurSamples <= 0) return;
    const RenderState::AlphaBlendEnable opaque(false);
    r.material->alpha = settings.blurStrength;
    r.Blur(r.half, *r.horizontal, *r.vertical);
    if (settings.blurSamples == 1) return;

    r.half.picture.ReadBack(*r.quarter.picture.GetTexture());
    for (int pass = 1; pass < settings.blurSamples; ++pass) r.Blur(r.quarter, *r.narrowHorizontal, *r.narrowVertical);
    r.blurred = r.quarter.picture.GetTexture().Get();
}

void PostProcessing::Render(RendererInterface&) {
    const Vector2 screen = resources->sources.GetTexture()->GetSize();
    const RenderState::ZEnable onTop(false);
    const int grey = FxManager::Instance().GetLevelSettings().blendFactor;
    const RenderState::Blending additive(Blend::One, Blend::One);
    Cover(screen, resources->blurred, {grey, grey, grey});
}

}  // namespace tavrolo
