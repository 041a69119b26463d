#pragma once

#include <array>
#include <vector>

#include "engine/foundation/math/bounds.h"
#include "engine/foundation/singleton.h"
#include "engine/render/renderer.h"
#include "game/services/engine_names.h"

namespace tavrolo {

enum class GimgBlendMode { Opaque = 0, Transparent = 1, AlphaTested = 2 };

/// One visible sub-mesh. It borrows everything.
struct GimgDrawEntry {
    RendererInterface* renderer;
    GpuShader* shader;
    ShaderMaterial* material;
    /// The squared distance from the camera.
    float depth;
    DrawRecord record;
};

/// The visible parts of the model group that was submitted last, drawn in order of distance. Entries hold no world
/// matrix: sets are authored in world space. Main thread only.
class GimgDrawList : public Singleton<GimgDrawList> {
public:
    enum class Pass {
        /// Opaque parts and then alpha-tested ones, each nearest first.
        Solid = 0,
        /// Blended, from both sides, farthest first.
        Transparent = 1,
    };

    void Clear();
    /// With the scene's camera pushed.
    void Add(RendererInterface& renderer, const DrawRecord& record, GpuShader& shader, ShaderMaterial* material,
             const BoundingBox& bounds, GimgBlendMode blendMode);

    void SetPass(Pass newPass) { pass = newPass; }
    /// Leaves the entries, for the other pass.
    void Draw();
    void Draw(Pass newPass);

private:
    void DrawSorted(GimgBlendMode blendMode);

    /// By `GimgBlendMode`.
    std::array<std::vector<GimgDrawEntry>, 3> lists;
    Pass pass = Pass::Solid;
};

}  // namespace tavrolo
