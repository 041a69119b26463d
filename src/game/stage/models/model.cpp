#include "game/stage/models/model.h"

#include "engine/render/render_engine.h"

namespace tavrolo {

void ModelMesh::Draw(RendererInterface& renderer) const {
    for (int group = 0; group < GetGroupCount(); ++group) DrawGroup(group, renderer);
}

void ModelMesh::DrawGroup(int index, RendererInterface& renderer) const {
    const Group& group = groups[index];
    if (!indexBuffer) {
        renderer.DrawUnindexed(*group.shader, group.material.Get(), group.extraData);
        return;
    }
    renderer.DrawIndexed(*group.shader, group.material.Get(),
                         {.vertexBuffer = vertexBuffer.Get(),
                          .indexBuffer = indexBuffer.Get(),
                          .vertexCount = vertexBuffer->GetVertexCount(),
                          .firstIndex = group.firstIndex,
                          .primitiveCount = group.triangleCount});
}

void Model::Render(RendererInterface& renderer) {
    for (const auto& mesh : meshes) {
        const ScopedWorld placed(transform.GetMatrix() * mesh->matrix);
        mesh->Draw(renderer);
    }
}

void Model::UpdateMeshes(float dt) {
    for (const auto& mesh : meshes) mesh->Update(dt);
}

}  // namespace tavrolo
