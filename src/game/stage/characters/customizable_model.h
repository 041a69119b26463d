#pragma once

#include <array>

#include "game/services/wardrobe/wardrobe_types.h"
#include "game/stage/models/animated_model.h"

namespace tavrolo {

/// A dancer's body: one file of meshes for each slot, all on one skeleton. The hair can be drawn in a pass of its own.
class CustomizableModel : public AnimatedModel {
public:
    enum class DrawMask { None = 0, Hair = 1, Body = 2, All = 3 };

    using AnimatedModel::AnimatedModel;

    /// Removes the meshes that came from the slot's old file. Add the new ones, then call `RebuildDrawList`.
    void SetSlotFile(Slot slot, Ref<SinewFile> file);
    const Ref<SinewFile>& GetSlotFile(Slot slot) const { return slotFiles[static_cast<size_t>(slot)]; }
    void RebuildDrawList();

    void SetDrawMask(DrawMask mask) { drawMask = mask; }
    void Render(RendererInterface& renderer) override;

private:
    struct DrawEntry {
        const ModelMesh* mesh;
        DrawMask passFlags;
    };

    std::array<Ref<SinewFile>, kSlotCount> slotFiles;
    DrawMask drawMask = DrawMask::All;
    std::vector<DrawEntry> drawList;
};

}  // namespace tavrolo
