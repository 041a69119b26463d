#include "game/stage/models/poses.h"

#include <algorithm>

#include "game/stage/models/model_data.h"
#include "game/stage/models/sinew_conversions.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

template <class Pose>
bool HasBone(const Pose& pose, int bone) {
    return bone >= 0 && bone < pose.GetBoneCount();
}

sinew::sinew_transform& BoneOf(const LocalPose& pose, int bone) {
    return pose.Get().Transforms[bone].Transform;
}

}  // namespace

LocalPose::LocalPose(int boneCount) : pose(sinew::NewLocalPose(boneCount)) {
    for (int bone = 0; bone < boneCount; ++bone) sinew::MakeIdentity(BoneOf(*this, bone));
}

int LocalPose::GetBoneCount() const {
    return sinew::GetLocalPoseBoneCount(*pose);
}

Matrix4x4 LocalPose::GetBoneMatrix(int bone) const {
    return HasBone(*this, bone) ? SinewTransformToMatrix(BoneOf(*this, bone)) : Matrix4x4();
}

Transform LocalPose::GetBoneTransform(int bone) const {
    return HasBone(*this, bone) ? SinewTransformToEngine(BoneOf(*this, bone)) : Transform();
}

void LocalPose::SetBoneTransform(int bone, const Transform& transform) {
    if (HasBone(*this, bone)) EngineTransformToSinew(transform, BoneOf(*this, bone));
}

void LocalPose::Invert() {
    for (auto& entry : pose->Transforms) sinew::BuildInverseTransform(entry.Transform, entry.Transform);
}

void LocalPose::MultiplyBy(const LocalPose& b, const LocalPose& c) {
    const int count = std::min({GetBoneCount(), b.GetBoneCount(), c.GetBoneCount()});
    for (int bone = 0; bone < count; ++bone) {
        sinew::sinew_transform product;
        sinew::MultiplyTransform(product, BoneOf(c, bone), BoneOf(b, bone));
        sinew::MultiplyTransform(BoneOf(*this, bone), BoneOf(*this, bone), product);
    }
}

void LocalPose::Blend(const LocalPose& other, float weightNone, float weightAll, const sinew::sinew_track_mask* mask) {
    sinew::BlendCompositeIntoLocalPose(*pose, weightNone, weightAll, mask, other.Get());
}

WorldPose::WorldPose(int boneCount) : pose(sinew::NewWorldPose(boneCount)) {
    for (int bone = 0; bone < boneCount; ++bone) {
        EngineMatrixToSinew({}, pose->World(bone));
        EngineMatrixToSinew({}, pose->Composite(bone));
    }
}

int WorldPose::GetBoneCount() const {
    return pose->BoneCount;
}

Matrix4x4 WorldPose::GetBoneTransform(int bone) const {
    return HasBone(*this, bone) ? SinewMatrixToEngine(pose->World(bone)) : Matrix4x4();
}

Matrix4x4 WorldPose::GetSkinningMatrix(int bone) const {
    return HasBone(*this, bone) ? SinewMatrixToEngine(pose->Composite(bone)) : Matrix4x4();
}

void WorldPose::Build(const ModelData& model, const LocalPose& local) {
    sinew::BuildWorldPose(*model.Get().Skeleton, 0, model.GetBoneCount(), local.Get(), nullptr, *pose);
}

}  // namespace tavrolo
