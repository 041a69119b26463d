#include "game/stage/models/animated_model.h"

namespace tavrolo {

AnimatedModel::AnimatedModel(const ModelData& model, Ref<LocalPose> local, Ref<WorldPose> world)
    : AnimationSampler(model), localPose(std::move(local)), worldPose(std::move(world)) {
    if (!localPose) localPose = MakeRef<LocalPose>(model.GetBoneCount());
    if (!worldPose) {
        worldPose = MakeRef<WorldPose>(model.GetBoneCount());
        Sample(*localPose, *worldPose);
    }
}

void AnimatedModel::AddMesh(std::unique_ptr<ModelMesh> mesh, const MeshData& meshData) {
    Add(std::make_unique<ModelMeshBinding>(mesh.get(), meshData, GetModelData()));
    meshes.push_back(std::move(mesh));
}

void AnimatedModel::Advance(float dt) {
    time += dt;
    Sample(*localPose, *worldPose);
    Deform(*worldPose);
    UpdateMeshes(dt);
}

}  // namespace tavrolo
