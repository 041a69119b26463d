#include "game/stage/models/sinew_file.h"

#include "engine/foundation/log.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "sinew/sinew.h"

namespace tavrolo {

int SinewFileBase::GetSectionCount() const {
    return file ? file->SectionCount : 0;
}

void SinewFileBase::DumpSections() const {
    for (int i = 0; i < GetSectionCount(); ++i) {
        const sinew::FileSection& section = sinew::GetFileSectionArray(*file->Header)[i];
        LoadStepHook("%d -> %s %d (%d)\n", i, sinew::GetStandardSectionName(i), static_cast<int>(section.DataSize),
                     static_cast<int>(section.ExpandedDataSize));
    }
}

SinewFile::~SinewFile() {
    if (auto* manager = SinewResourceManager::Existing()) manager->UnregisterFile(this);
}

int SinewFile::GetModelCount() const {
    return IsLoaded() ? info.load()->Models.Count : 0;
}

int SinewFile::GetMeshCount() const {
    return IsLoaded() ? info.load()->Meshes.Count : 0;
}

int SinewFile::GetAnimationCount() const {
    return IsLoaded() ? info.load()->Animations.Count : 0;
}

ModelData SinewFile::GetModelData(int index) {
    if (index < 0 || index >= GetModelCount()) return {};
    const sinew::sinew_model* model = info.load()->Models[index];
    return {model && model->Skeleton ? model : nullptr, this};
}

MeshData SinewFile::GetMeshData(int index) {
    if (index < 0 || index >= GetMeshCount()) return {};
    return {info.load()->Meshes[index], this};
}

AnimationData SinewFile::GetAnimationData(int index) {
    if (index < 0 || index >= GetAnimationCount()) return {};
    return {info.load()->Animations[index], this};
}

BlendGraphFile::BlendGraphFile(String path, std::unique_ptr<sinew::sinew_file, SinewDeleter> contents,
                               const sinew::sinew_dag2_info& info)
    : SinewFileBase(std::move(path)), info(info) {
    file = std::move(contents);
}

BlendGraphFile::~BlendGraphFile() {
    auto* manager = SinewResourceManager::Existing();
    if (!manager) return;
    for (const sinew::sinew_dag2* graph : info.DAGs) manager->ReleaseDependencies(graph);
    manager->UnregisterBlendGraph(this);
}

int BlendGraphFile::GetBlendGraphCount() const {
    return info.DAGs.Count;
}

BlendGraphData BlendGraphFile::GetBlendGraphData(int index) {
    if (index < 0 || index >= GetBlendGraphCount()) return {};
    return {info.DAGs[index], this};
}

float AnimationData::GetDuration() const {
    return Get().Duration;
}

}  // namespace tavrolo
