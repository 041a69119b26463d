#include <algorithm>
#include <optional>
#include <span>

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/renderer.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "game/stage/shaders/screen_quad.h"

namespace tavrolo {
namespace {

using DrawMask = CustomizableModel::DrawMask;

constexpr uint8_t kHairAlphaReference = 128;
// Just clear of the floor.
constexpr float kShadowHeight = 0.01f;

/// Passes draws on, giving the meshes that are drawn with one of `shaded` the program `flat` instead.
class SubstitutingRenderer : public RendererInterface {
public:
    SubstitutingRenderer(RendererInterface& next, std::span<const Ref<Shader>> shaded, GpuShader& flat)
        : next(next), shaded(shaded), flat(flat) {}

    void Render(RenderObject& object) override { object.Render(*this); }

    void DrawIndexed(GpuShader& shader, ShaderMaterial* material, const DrawRecord& record) override {
        const bool substituted = std::ranges::any_of(shaded, [&](const Ref<Shader>& each) { return each == &shader; });
        next.DrawIndexed(substituted ? flat : shader, material, record);
    }

    void DrawUnindexed(GpuShader& shader, ShaderMaterial* material, const void* extraData) override {
        next.DrawUnindexed(shader, material, extraData);
    }

private:
    RendererInterface& next;
    std::span<const Ref<Shader>> shaded;
    GpuShader& flat;
};

/// A reflection turns every triangle round.
Cull BackFaces(bool mirrored) {
    return mirrored ? Cull::Clockwise : Cull::CounterClockwise;
}

}  // namespace

void CharacterManager::Draw(const Entry& entry, DrawMask mask) const {
    CustomizableModel* model = entry.character->GetModel();
    if (!model) return;

    const DynamicLightmap* lightmap = entry.mirrored && stage.mirrorLightmap ? stage.mirrorLightmap : stage.lightmap;
    if (lightmap) {
        for (CharacterShaderMaterial* material : entry.character->materials) {
            material->lightMap = lightmap->GetTexture();
            material->lightDirection = lightmap->lights[0].direction;
        }
    }

    const Transform own = std::exchange(model->transform, entry.GetTransform());
    // The depth range is the dancer's, so a reflection's has to be moved to where that stands.
    const Matrix4x4& view = RenderEngine::Instance().GetView();
    const Vector3 centre = model->boundingBox.GetCenter();
    const float depthShift =
        view.TransformDirection(model->transform.ApplyToPoint(centre) - own.ApplyToPoint(centre)).z;

    model->SetDrawMask(mask);
    entry.character->Draw(depthShift);
    model->SetDrawMask(DrawMask::All);
    model->transform = own;
}

void CharacterManager::RenderOffscreenPass() {
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    if (!bodies) {
        bodies = std::make_unique<RenderTarget>(RenderTarget::DepthOf{window});
        // Its alpha holds depths, which must not be mixed.
        bodies->GetTexture()->SetFilter(Filter::Point);
        bodies->GetTexture()->SetAddressing(AddressMode::Clamp);
    }
    bodies->Bind();
    device.BeginScene();
    device.Clear(ClearFlags::All, Color32(0, 0, 0, 0));

    const RenderState::AlphaBlendEnable alphaIsDepth(false);
    for (const Entry& entry : entries) {
        const RenderState::CullMode cull(BackFaces(entry.mirrored));
        Draw(entry, DrawMask::Body);
    }

    device.EndScene();
    window.Bind();
    if (outlineMaterial) outlineMaterial->texture = bodies->GetTexture();
}

void CharacterManager::RenderOutlines() {
    if (!outlineMaterial || !outlineMaterial->texture) return;
    const RenderState::ZWriteEnable noWrite(false);
    const RenderState::ZEnable noTest(false);
    const ScopedWorld unmoved({});
    for (const int entry : drawOrder) DrawOutlined(entries[entry]);
}

void CharacterManager::DrawOutlined(const Entry& entry) {
    const FloatRect& area = entry.screenRect;
    const Vector2 size = outlineMaterial->texture->GetSize();
    const FloatRect texCoords{area.x / size.x, area.y / size.y, area.width / size.x, area.height / size.y};
    // Under a pixel wide, a distant outline fades instead of thinning.
    outlineMaterial->outlineSize = 2 / std::pow(entry.depth, 0.3f);
    const Color32 ink = Color32::kBlack.WithAlpha(TruncateToInt(std::round(outlineMaterial->outlineSize * 255)));
    DrawScreenQuad(*outlineShader, outlineMaterial.Get(), area, texCoords, ink);
}

void CharacterManager::RenderCharacters() {
    const RenderState::CullMode bothSides(Cull::None);
    const RenderState::AlphaTest cutOut(Compare::GreaterEqual, kHairAlphaReference);
    const RenderState::AlphaBlendEnable alphaIsDepth(false);
    for (const Entry& entry : entries) Draw(entry, DrawMask::Hair);
}

void CharacterManager::RenderBlobShadows() {
    if (entries.empty() || !blobShadowTexture) return;
    const RenderState::Blending blending;
    const RenderState::ZWriteEnable noWrite(false);
    const RenderState::CullMode bothSides(Cull::None);
    const ScopedWorld unmoved({});

    for (const Entry& entry : entries) {
        const auto corner = [&](float x, float z) {
            return Vector3(entry.position.x + x * stage.shadowSize.x, kShadowHeight,
                           entry.position.z + z * stage.shadowSize.y);
        };
        ImmediateDrawTexturedQuad({corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)},
                                  SameColor(Color32(stage.shadowColor)), kWholeTexture, blobShadowTexture.Get());
    }
}

void CharacterManager::RenderGlowSources() {
    const ScopedCamera biased(camera);
    // Their glow is flat colour, which a program without the shading gives alike.
    RendererInterface& before = GetDefaultRenderer();
    std::optional<SubstitutingRenderer> flat;
    if (glowShader) {
        flat.emplace(before, shadedShaders, *glowShader);
        SetDefaultRenderer(&*flat);
    }
    for (const int index : drawOrder) {
        const Entry& entry = entries[index];
        for (CharacterShaderMaterial* material : entry.character->materials) {
            material->glowEnabled = true;
            material->glowColor = entry.glowColor;
            material->meshGrowFactor = (1 - ClampFloat(0, 1 / entry.depth, 1)) * stage.outlineGlowSize;
        }
        const RenderState::CullMode cull(BackFaces(entry.mirrored));
        Draw(entry, DrawMask::All);
        for (CharacterShaderMaterial* material : entry.character->materials) material->glowEnabled = false;
    }
    SetDefaultRenderer(&before);
}

}  // namespace tavrolo
