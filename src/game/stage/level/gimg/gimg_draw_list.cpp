#include "game/stage/level/gimg/gimg_draw_list.h"

#include <algorithm>

#include "engine/render/render_engine.h"

namespace tavrolo {
namespace {

constexpr size_t kUsualEntryCount = 1024;
constexpr uint8_t kAlphaCutOff = 128;

}  // namespace

void GimgDrawList::Clear() {
    for (std::vector<GimgDrawEntry>& list : lists) {
        list.clear();
        list.reserve(kUsualEntryCount);
    }
}

void GimgDrawList::Add(RendererInterface& renderer, const DrawRecord& record, GpuShader& shader,
                       ShaderMaterial* material, const BoundingBox& bounds, GimgBlendMode blendMode) {
    const Vector3 center = RenderEngine::Instance().GetView().TransformPoint(bounds.GetCenter());
    // A NaN, which would derail the sort, becomes 0.
    const float depth = MaxFloat(center.LengthSquared(), 0);
    lists[static_cast<size_t>(blendMode)].push_back({&renderer, &shader, material, depth, record});
}

void GimgDrawList::Draw() {
    if (pass == Pass::Solid) {
        {
            const RenderState::AlphaBlendEnable opaque(false);
            DrawSorted(GimgBlendMode::Opaque);
        }
        const RenderState::AlphaTest cutOut(Compare::Greater, kAlphaCutOff);
        DrawSorted(GimgBlendMode::AlphaTested);
    } else if (pass == Pass::Transparent) {
        const RenderState::Blending blending;
        const RenderState::AlphaTestEnable noCutOut(false);
        const RenderState::CullMode bothSides(Cull::None);
        DrawSorted(GimgBlendMode::Transparent);
    }
}

void GimgDrawList::Draw(Pass newPass) {
    SetPass(newPass);
    Draw();
}

void GimgDrawList::DrawSorted(GimgBlendMode blendMode) {
    std::vector<GimgDrawEntry>& list = lists[static_cast<size_t>(blendMode)];
    const bool farthestFirst = blendMode == GimgBlendMode::Transparent;
    std::sort(list.begin(), list.end(), [=](const GimgDrawEntry& a, const GimgDrawEntry& b) {
        return farthestFirst ? a.depth > b.depth : a.depth < b.depth;
    });
    for (const GimgDrawEntry& entry : list) entry.renderer->DrawIndexed(*entry.shader, entry.material, entry.record);
}

}  // namespace tavrolo
