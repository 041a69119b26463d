#pragma once

#include <memory>

#include "engine/foundation/math/transform.h"
#include "engine/foundation/ref.h"
#include "game/services/engine_names.h"
#include "game/stage/models/sinew_fwd.h"

/// Poses of a skeleton, which several models may share. A bone that a pose lacks reads as the identity.
namespace tavrolo {

class ModelData;

/// Each bone relative to its parent.
class LocalPose : public ReferenceCounted {
public:
    explicit LocalPose(int boneCount);

    int GetBoneCount() const;
    Matrix4x4 GetBoneMatrix(int bone) const;
    Transform GetBoneTransform(int bone) const;
    void SetBoneTransform(int bone, const Transform& transform);

    /// These work bone by bone. `MultiplyBy` makes this pose this x (c x b).
    void Invert();
    void MultiplyBy(const LocalPose& b, const LocalPose& c);
    /// Moves toward `other`: by `weightNone` where the mask is 0, by `weightAll` where it is 1 or absent.
    void Blend(const LocalPose& other, float weightNone, float weightAll,
               const sinew::sinew_track_mask* mask = nullptr);

    sinew::sinew_local_pose& Get() const { return *pose; }

private:
    std::unique_ptr<sinew::sinew_local_pose, SinewDeleter> pose;
};

/// Each bone in the model's space.
class WorldPose : public ReferenceCounted {
public:
    explicit WorldPose(int boneCount);

    int GetBoneCount() const;
    Matrix4x4 GetBoneTransform(int bone) const;
    /// Carries a vertex from the rest pose to where the bone is now.
    Matrix4x4 GetSkinningMatrix(int bone) const;

    void Build(const ModelData& model, const LocalPose& local);

    sinew::sinew_world_pose& Get() const { return *pose; }

private:
    std::unique_ptr<sinew::sinew_world_pose, SinewDeleter> pose;
};

}  // namespace tavrolo
