#include <algorithm>
#include <span>

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/render_engine.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "game/stage/shaders/screen_quad.h"

namespace tavrolo {
namespace {

using DrawMask = CustomizableModel::DrawMask;

constexpr uint8_t kHairAlphaReference = 128;
// Just clear of the floor.
constexpr float kShadowHeight = 0.01f;

/// A reflection turns every triangle round.
Cull BackFaces(bool mirrored) {
    return mirrored ? Cull::Clockwise : Cull::CounterClockwise;
}

}  // namespace

void CharacterManager::Draw(int index, DrawMask mask) const {
    Character& character = *characters[index];
    const CharacterRenderRecord& entry = records[index];
    CustomizableModel* model = character.GetModel();
    if (!model) return;

    const DynamicLightmap* lightmap = entry.mirrored && stage.mirrorLightmap ? stage.mirrorLightmap : stage.lightmap;
    if (lightmap) {
        for (CharacterShaderMaterial* material : character.materials) {
            material->lightMap = lightmap->GetTexture();
            material->lightDirection = lightmap->lights[0].direction;
        }
    }

    // A reflection is drawn with the depth range of its dancer.
    const Transform own = std::exchange(model->transform, entry.GetTransform(character));
    model->SetDrawMask(mask);
    character.Draw();
    model->SetDrawMask(DrawMask::All);
    model->transform = own;
}

void CharacterManager::RenderOffscreenPass() {
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.BeginScene();
    device.Clear(ClearFlags::All, Color32(0, 0, 0, 0));

    const RenderState::AlphaBlendEnable alphaIsDepth(false);
    for (int entry = 0; entry < GetCharacterCount(); ++entry) {
        const RenderState::CullMode cull(BackFaces(records[entry].mirrored));
        Draw(entry, DrawMask::Body);
    }

    device.EndScene();
    window.RequestResolve();
    const Ref<Texture>& bodies = window.GetResolvedTexture();
    // Its alpha holds depths, which must not be mixed; and a dancer cut by the screen's edge must not be inked along
    // it, as wrapping round to the far edge would.
    bodies->SetAddressing(AddressMode::Clamp);
    bodies->SetFilter(Filter::Point);
    if (textureColorMaterial) textureColorMaterial->texture = bodies;
    if (outlineMaterial) outlineMaterial->texture = bodies;
}

void CharacterManager::ComposeGlow() {
    // The screen's own size.
    const OrthogonalCamera pixels;
    const ScopedCamera inPixels(pixels);
    RenderOutlines();
}

void CharacterManager::RenderOutlines() {
    if (!outlineMaterial || !outlineMaterial->texture || !textureColorMaterial || !textureColorMaterial->texture)
        return;
    // Entries added since the last update have not been placed on the screen yet.
    if (depths.size() != records.size()) return;
    const RenderState::ZWriteEnable noWrite(false);
    const RenderState::ZEnable noTest(false);
    const ScopedWorld unmoved({});

    for (const int entry : drawOrder) DrawOutlined(records[entry], depths[entry]);
}

void CharacterManager::DrawOutlined(const CharacterRenderRecord& entry, float depth) {
    const FloatRect& area = entry.screenRect;
    const Vector2 size = outlineMaterial->texture->GetSize();
    const FloatRect texCoords{area.x / size.x, area.y / size.y, area.width / size.x, area.height / size.y};
    {
        // Only the bodies are laid down: the level fills in round them.
        const RenderState::AlphaTest bodyOnly(Compare::Greater, 0);
        const RenderState::AlphaBlendEnable alphaIsDepth(false);
        DrawScreenQuad(*textureColorShader, textureColorMaterial.Get(), area, texCoords, Color32::kWhite,
                       *quadDeclaration);
    }

    const Outline outline = OutlineAt(depth);
    outlineMaterial->outlineSize = outline.size;
    const Color32 ink = Color32::kBlack.WithAlpha(outline.alpha);
    using enum CharacterOutlineShaderMaterial::Direction;
    for (const auto direction : {Right, Down, Left, Up}) {
        outlineMaterial->direction = direction;
        DrawScreenQuad(*outlineShader, outlineMaterial.Get(), area, texCoords, ink, *quadDeclaration);
    }
}

void CharacterManager::RenderCharacters() {
    const RenderState::CullMode bothSides(Cull::None);
    const RenderState::AlphaTest cutOut(Compare::GreaterEqual, kHairAlphaReference);
    const RenderState::AlphaBlendEnable alphaIsDepth(false);
    for (int entry = 0; entry < GetCharacterCount(); ++entry) Draw(entry, DrawMask::Hair);
}

void CharacterManager::RenderBlobShadows() {
    if (records.empty() || !blobShadowTexture || !textureColorMaterial) return;
    const RenderState::Blending blending;
    const RenderState::ZWriteEnable noWrite(false);
    const RenderState::CullMode bothSides(Cull::None);
    const ScopedWorld unmoved({});

    textureColorMaterial->texture = blobShadowTexture;
    const auto count = static_cast<int>(records.size());
    const std::span<ImmediateVertex> vertices =
        ImmediateBatch::Begin(*textureColorShader, textureColorMaterial.Get(), *quadDeclaration,
                              PrimitiveType::TriangleList, 6 * count, 2 * count);
    const Color32 color(stage.shadowColor);
    for (int i = 0; i < count; ++i) {
        const Vector3& at = records[i].position;
        const auto corner = [&](float x, float z) {
            return ImmediateVertex{{at.x + x * stage.shadowSize.x, kShadowHeight, at.z + z * stage.shadowSize.y},
                                   color,
                                   {(x + 1) / 2, (1 - z) / 2}};
        };
        const ImmediateVertex farLeft = corner(-1, 1), farRight = corner(1, 1);
        const ImmediateVertex nearRight = corner(1, -1), nearLeft = corner(-1, -1);
        const ImmediateVertex rectangle[] = {farLeft, farRight, nearRight, farLeft, nearRight, nearLeft};
        std::ranges::copy(rectangle, vertices.begin() + 6 * i);
    }
    ImmediateBatch::End();
}

void CharacterManager::RenderGlowSources() {
    if (!camera) return;
    const ScopedCamera biased(*camera);
    for (const int index : drawOrder) {
        const CharacterRenderRecord& entry = records[index];
        const std::vector<CharacterShaderMaterial*>& materials = characters[index]->materials;
        for (CharacterShaderMaterial* material : materials) {
            material->glowEnabled = true;
            material->glowColor = entry.glowColor;
            material->meshGrowFactor = GlowGrowthAt(depths[index]) * stage.outlineGlowSize;
        }
        const RenderState::CullMode cull(BackFaces(entry.mirrored));
        Draw(index, DrawMask::All);
        for (CharacterShaderMaterial* material : materials) material->glowEnabled = false;
    }
}

}  // namespace tavrolo
