#include "game/stage/level/gimg/gimg_model.h"

#include "engine/data/files/file_system.h"
#include "engine/foundation/log.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "game/stage/level/gimg/gimg_importer.h"

namespace tavrolo {

void GimgMesh::Submit(RendererInterface& renderer) const {
    const Camera* camera = RenderEngine::Instance().GetCamera();
    if (!camera || !vertexBuffer) return;

    const Frustum frustum = camera->GetFrustum();
    for (const GimgSubMesh& part : subMeshes) {
        if (frustum.ClassifyBox(part.bounds) == Containment::Outside) continue;
        const DrawRecord record{.vertexBuffer = vertexBuffer.Get(),
                                .indexBuffer = part.indexBuffer.Get(),
                                .primitiveType = part.primitiveType,
                                .vertexCount = vertexBuffer->GetVertexCount(),
                                .primitiveCount = part.primitiveCount};
        GimgDrawList::Instance().Add(renderer, record, *part.shader, part.material.Get(), part.bounds, part.blendMode);
    }
}

void GimgModel::Render(RendererInterface& renderer) {
    const ScopedWorld placed(transform.GetMatrix());
    for (const GimgMesh& mesh : meshes) mesh.Submit(renderer);
}

void GimgModel::UpdateBounds() {
    boundingBox.Reset();
    for (const GimgMesh& mesh : meshes) boundingBox.Merge(mesh.bounds);
}

bool GimgModelGroup::Load(std::string_view path) {
    models.clear();
    const FileSystem& files = FileSystem::Instance();
    const auto bytes = files.ReadFile(path);
    if (bytes && GimgImporter::Read(*bytes, models)) return true;

    DebugPrint("%s: the geometry is %s", files.ResolvePath(path).CStr(), bytes ? "damaged" : "missing");
    return false;
}

void GimgModelGroup::Submit() {
    GimgDrawList::Instance().Clear();
    for (const auto& model : models) model->Submit();
}

}  // namespace tavrolo
