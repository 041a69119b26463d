#include "game/stage/effects/post_processing.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_target.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

RenderWindow& Window() {
    return RenderDevice::Instance().GetMainWindow();
}

/// What the blur passes draw with.
struct BlurVertex {
    Vector3 position;
    Vector2 texCoord;
};

enum class Axis { Horizontal, Vertical };

}  // namespace

struct PostProcessing::Resources {
    Resources(int width, int height)
        : halfWidth(static_cast<unsigned>(width / 2)),
          halfHeight(static_cast<unsigned>(height / 2)),
          // A picture has at least one texel; a screen one pixel across gives a glow of none, whose passes are skipped.
          targets{RenderTarget(std::max(width / 2, 1), std::max(height / 2, 1)),
                  RenderTarget(std::max(width / 2, 1), std::max(height / 2, 1))},
          camera(static_cast<float>(halfWidth), static_cast<float>(halfHeight)),
          sceneTexture(MakeRef<Texture>(width, height)),
          vertexFormat(VertexFormat{kPositionElement, kTexCoord0Element}.CreateDeclaration()) {}

    /// One pass from `targets[current]` into `targets[other]`, after swapping the two.
    void Blur(Axis axis) {
        std::swap(current, other);
        const RenderState::ZEnable noTest(false);
        const RenderState::ZWriteEnable noWrite(false);

        const Ref<Texture>& source = targets[current].GetTexture();
        source->SetAddressing(AddressMode::Clamp);
        blurMaterial->texture = source;
        const unsigned texels = axis == Axis::Horizontal ? halfWidth : halfHeight;
        if (texels == 0) return;
        blurMaterial->blurSize = 1.0f / static_cast<float>(texels);

        const ScopedCamera pixels(camera);
        const ScopedRenderTarget target(targets[other]);
        const float right = static_cast<float>(halfWidth) - 0.5f, bottom = static_cast<float>(halfHeight) - 0.5f;
        const std::array<BlurVertex, 4> strip{{
            {{right, -0.5f, 0}, {1, 0}},
            {{right, bottom, 0}, {1, 1}},
            {{-0.5f, -0.5f, 0}, {0, 0}},
            {{-0.5f, bottom, 0}, {0, 1}},
        }};
        GpuShader& shader = axis == Axis::Horizontal ? *blurHorizontal : *blurVertical;
        RenderDevice::Instance().BeginScene();
        ImmediateBatch::Draw(shader, blurMaterial.Get(), vertexFormat, PrimitiveType::TriangleStrip, strip);
        RenderDevice::Instance().EndScene();
    }

    unsigned halfWidth, halfHeight;
    RenderTarget targets[2];
    /// The passes go from `current` to `other`; the last result is in `other`.
    int current = 1, other = 0;
    Ref<BlurShaderMaterial> blurMaterial = MakeRef<BlurShaderMaterial>();
    Ref<Shader> blurHorizontal, blurVertical;
    OrthogonalCamera camera;
    Ref<Texture> sceneTexture;
    VertexDeclaration vertexFormat;
};

PostProcessing::PostProcessing() = default;
PostProcessing::~PostProcessing() = default;

void PostProcessing::Init() {
    resources = std::make_unique<Resources>(Window().GetWidth(), Window().GetHeight());
}

void PostProcessing::Load() {
    resources->blurHorizontal = ShaderManager::Instance().GetShader("BlurHorizontalShader");
    resources->blurVertical = ShaderManager::Instance().GetShader("BlurVerticalShader");
}

void PostProcessing::Deinit() {
    resources.reset();
}

unsigned PostProcessing::GetHalfWidth() const {
    return resources ? resources->halfWidth : 0;
}

unsigned PostProcessing::GetHalfHeight() const {
    return resources ? resources->halfHeight : 0;
}

void PostProcessing::BindTarget() {
    Window().ReadBack(*resources->sceneTexture);
}

void PostProcessing::BeginScene(bool clear) {
    RenderDevice& device = RenderDevice::Instance();
    Window().Bind();
    device.BeginScene();
    if (clear) device.Clear(ClearFlags::Color, Color32::kBlack.WithAlpha(0));
}

void PostProcessing::EndScene() {
    RenderDevice::Instance().EndScene();
    Window().RequestResolve();
}

void PostProcessing::RenderGlow() {
    Resources& r = *resources;
    const Ref<Texture>& glow = Window().GetResolvedTexture();
    glow->SetAddressing(AddressMode::Clamp);
    {
        // Halved.
        const ScopedRenderTarget target(r.targets[0]);
        RenderDevice::Instance().BeginScene();
        const ScopedCamera pixels(r.camera);
        const RenderState::AlphaBlendEnable opaque(false);
        DrawTexturedRect(0, 0, static_cast<float>(r.halfWidth), static_cast<float>(r.halfHeight), Color32::kWhite,
                         glow.Get());
        RenderDevice::Instance().EndScene();
    }

    const FxLevelSettings& settings = FxManager::Instance().GetLevelSettings();
    r.current = 1;
    r.other = 0;
    r.blurMaterial->alpha = settings.blurStrength;
    const RenderState::AlphaBlendEnable opaque(false);
    for (int pass = 0; pass < settings.blurSamples; ++pass) {
        r.Blur(Axis::Horizontal);
        r.Blur(Axis::Vertical);
    }
}

void PostProcessing::Update(float dt) {
    if (resources) resources->camera.Update(dt);
}

void PostProcessing::Render(RendererInterface&) {
    Resources& r = *resources;
    const Vector2 screen = r.sceneTexture->GetSize();
    const RenderState::ZEnable onTop(false);
    RenderDevice& device = RenderDevice::Instance();
    Texture& target = *device.GetTarget();
    if (target.GetSize() == screen) {
        // Laid back texel for texel, as drawing it would, for less.
        device.Copy(*r.sceneTexture, target);
    } else {
        const RenderState::AlphaBlendEnable opaque(false);
        DrawTexturedRect(0, 0, screen.x, screen.y, Color32::kWhite, r.sceneTexture.Get());
    }

    // The setting is stored as a whole number, of which the glow takes the lowest byte.
    const int grey = FxManager::Instance().GetLevelSettings().blendFactor & 0xFF;
    const RenderState::Blending additive(Blend::One, Blend::One);
    DrawTexturedRect(0, 0, screen.x, screen.y, Color32(grey, grey, grey), r.targets[r.other].GetTexture().Get());
}

}  // namespace tavrolo
