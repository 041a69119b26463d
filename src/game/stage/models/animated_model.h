#pragma once

#include "game/stage/models/animation_sampler.h"
#include "game/stage/models/mesh_binding.h"
#include "game/stage/models/model.h"

namespace tavrolo {

/// A model whose meshes follow an animated skeleton. It is skinned by `Advance`, however often it is then drawn.
class AnimatedModel : public Model, public AnimationSampler, public MeshBindingCollection {
public:
    /// Starts without meshes. A pose that is not given is made, at rest.
    explicit AnimatedModel(const ModelData& model, Ref<LocalPose> local = nullptr, Ref<WorldPose> world = nullptr);

    void AddMesh(std::unique_ptr<ModelMesh> mesh, const MeshData& meshData);

    /// Leaves the bounding box as it is.
    virtual void Advance(float dt);
    void DeformBinding(int binding, const WorldPose& pose) { bindings[binding]->Deform(pose); }
    void UpdateBoundingBox() { boundingBox = ComputeBounds(*worldPose); }

    const Ref<LocalPose>& GetLocalPose() const { return localPose; }
    const Ref<WorldPose>& GetWorldPose() const { return worldPose; }

private:
    Ref<LocalPose> localPose;
    Ref<WorldPose> worldPose;
};

}  // namespace tavrolo
