#include "game/stage/characters/customizable_model.h"

#include "engine/render/render_engine.h"

namespace tavrolo {

void CustomizableModel::SetSlotFile(Slot slot, Ref<SinewFile> file) {
    Ref<SinewFile>& slotFile = slotFiles[static_cast<size_t>(slot)];
    std::erase_if(bindings, [&](const auto& binding) {
        if (slotFile != binding->GetMeshData().GetFile()) return false;
        std::erase_if(drawList, [&](const DrawEntry& entry) { return entry.mesh == binding->GetMesh(); });
        std::erase_if(meshes, [&](const auto& mesh) { return mesh.get() == binding->GetMesh(); });
        return true;
    });
    slotFile = std::move(file);
}

void CustomizableModel::RebuildDrawList() {
    drawList.clear();
    for (const auto& binding : bindings) {
        const bool isHair = GetSlotFile(Slot::Hair) == binding->GetMeshData().GetFile();
        drawList.push_back({binding->GetMesh(), isHair ? DrawMask::Hair : DrawMask::Body});
    }
}

void CustomizableModel::Render(RendererInterface& renderer) {
    for (const DrawEntry& entry : drawList) {
        if (drawMask != DrawMask::All && drawMask != entry.passFlags) continue;
        const ScopedWorld placed(transform.GetMatrix() * entry.mesh->matrix);
        entry.mesh->Draw(renderer);
    }
}

}  // namespace tavrolo
