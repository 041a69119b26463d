#include <algorithm>
#include <cmath>

#include "sinew/graph/dag2/clip_state.h"
#include "sinew/graph/dag2/nodes.h"
#include "sinew/graph/pose_cache.h"
#include "sinew/math/vector.h"
#include "sinew/mesh/model.h"
#include "sinew/skeleton/local_pose.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;
constexpr float kNegligible = 0.001f;
enum Input : int32_t { kParam, kFrom, kTo, kMask };

float RawWeight(const Dag2Node& node, float time) {
    return IsDag2InputConnected(node, kParam) ? SampleDag2InputScalar(node, kParam, time) : 0.5f;
}

float Weight(const Dag2Node& node, float time) {
    return std::clamp(RawWeight(node, time), 0.0f, 1.0f);
}

bool CheckRequest(const Dag2Node& node, int32_t onOutput) {
    return Require(onOutput == 0, kOrigin, "OnOutput == 0") &&
           RequireNotNull(node.instance.InstanceData, kOrigin, "Instance.InstanceData") &&
           RequireNotNull(node.instance.SourceModel, kOrigin, "Instance.SourceModel");
}

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache) {
    if (!CheckRequest(node, onOutput)) return nullptr;
    const bool hasFrom = IsDag2InputConnected(node, kFrom), hasTo = IsDag2InputConnected(node, kTo);
    if (!hasFrom) return SampleDag2InputPose(node, kTo, time, cache);
    if (!hasTo) return SampleDag2InputPose(node, kFrom, time, cache);

    const float weight = Weight(node, time);
    const sinew_track_mask* mask = SampleDag2InputTrackmask(node, kMask, time);
    if (!mask && !(weight > kNegligible && weight < 1 - kNegligible)) {
        return SampleDag2InputPose(node, weight > kNegligible ? kTo : kFrom, time, cache);
    }
    sinew_local_pose* from = SampleDag2InputPose(node, kFrom, time, cache);
    sinew_local_pose* to = SampleDag2InputPose(node, kTo, time, cache);
    if (from && to) {
        const sinew_skeleton* skeleton = node.instance.SourceModel->Skeleton;
        if (!mask) {
            BlendCompositeIntoLocalPose(*from, 0, weight, nullptr, *to);
        } else if (RequireNotNull(skeleton, kOrigin, "Instance.SourceModel->Skeleton")) {
            BlendLocalPosesMasked(*skeleton, *from, *to, weight, *mask);
        }
    }
    ReleasePoseToCache(cache, to);
    return from;
}

bool RootMotion(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                float* rotation) {
    if (!CheckRequest(node, onOutput)) return false;
    ZeroMotion(translation, rotation);
    const sinew_track_mask* mask = SampleDag2InputTrackmask(node, kMask, time);
    const bool hasFrom = IsDag2InputConnected(node, kFrom), hasTo = IsDag2InputConnected(node, kTo);
    if (!hasFrom) return !hasTo || GetDag2InputRootMotion(node, kTo, secondsElapsed, time, translation, rotation);
    if (!hasTo) return GetDag2InputRootMotion(node, kFrom, secondsElapsed, time, translation, rotation);

    float weight = Weight(node, time);
    if (mask) weight *= GetTrackMaskBoneWeight(*mask, 0);
    if (!(weight > kNegligible && weight < 1 - kNegligible)) {
        return GetDag2InputRootMotion(node, weight > kNegligible ? kTo : kFrom, secondsElapsed, time, translation,
                                      rotation);
    }
    float fromTranslation[3] = {}, fromRotation[3] = {}, toTranslation[3] = {}, toRotation[3] = {};
    const bool fromMoved = GetDag2InputRootMotion(node, kFrom, secondsElapsed, time, fromTranslation, fromRotation);
    const bool toMoved = GetDag2InputRootMotion(node, kTo, secondsElapsed, time, toTranslation, toRotation);
    if (!fromMoved || !toMoved) {
        const float* chosenTranslation = fromMoved ? fromTranslation : toTranslation;
        const float* chosenRotation = fromMoved ? fromRotation : toRotation;
        VectorCopy3(translation, chosenTranslation);
        VectorCopy3(rotation, chosenRotation);
        return fromMoved || toMoved;
    }
    ScaleVectorPlusScaleVector3(translation, 1 - weight, fromTranslation, weight, toTranslation);
    ScaleVectorPlusScaleVector3(rotation, 1 - weight, fromRotation, weight, toRotation);
    return true;
}

const sinew_dag2_node* DominantSource(const Dag2Node& node, int32_t, float time, int32_t& outputIndex) {
    int32_t fromOutput = -1, toOutput = -1;
    const sinew_dag2_node* from = FindDag2InputDominantSource(node, kFrom, time, fromOutput);
    const sinew_dag2_node* to = FindDag2InputDominantSource(node, kTo, time, toOutput);
    // The raw parameter decides, before clamping; with none connected, To dominates.
    if (from && (!to || (IsDag2InputConnected(node, kParam) && RawWeight(node, time) < 0.5f))) {
        outputIndex = fromOutput;
        return from;
    }
    if (to) outputIndex = toOutput;
    return to;
}

}  // namespace

const Dag2NodeOperations kBlendOperations = {
    .SamplePose = SamplePose,
    .RootMotion = RootMotion,
    .DominantSource = DominantSource,
};

sinew_dag2_node* CreateDag2BlendNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::Blend, 4, 1, arena);
    if (!node) return nullptr;
    SetDag2Input(*node, kParam, "Param", Dag2ParameterType::Float);
    SetDag2Input(*node, kFrom, "From", Dag2ParameterType::Pose);
    SetDag2Input(*node, kTo, "To", Dag2ParameterType::Pose);
    SetDag2Input(*node, kMask, "Mask", Dag2ParameterType::Trackmask);
    SetDag2Output(*node, 0, "Output", Dag2ParameterType::Pose);
    return node;
}

sinew_dag2_blend_data* GetDag2BlendNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_blend_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Blend));
}

void BlendLocalPosesMasked(const sinew_skeleton& skeleton, sinew_local_pose& into, const sinew_local_pose& from2,
                           float weight, const sinew_track_mask& mask) {
    const int32_t boneCount = skeleton.Bones.Count;
    const int32_t room = std::min({GetLocalPoseBoneCount(into), GetLocalPoseBoneCount(from2), mask.BoneWeights.Count});
    if (!RequireRange(weight, 0.0f, 1.0f, kOrigin, "Weight") ||
        !RequireRange(boneCount, 0, room, kOrigin, "BoneCount") || weight < kNegligible) {
        return;
    }
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        const float maskWeight = GetTrackMaskBoneWeight(mask, bone);
        if (!(maskWeight > kNegligible)) continue;
        const float toward = maskWeight * weight, stay = 1 - toward;
        sinew_transform& a = *GetLocalPoseTransform(into, bone);
        const sinew_transform& b = *GetLocalPoseTransform(from2, bone);
        a.Flags |= b.Flags;
        if (a.Flags & HasPosition) ScaleVectorPlusScaleVector3(a.Position, stay, a.Position, toward, b.Position);
        if (a.Flags & HasOrientation) {
            const float signedToward = VectorInnerProduct4(a.Orientation, b.Orientation) < 0 ? -toward : toward;
            for (int32_t i = 0; i < 4; ++i)
                a.Orientation[i] = stay * a.Orientation[i] + signedToward * b.Orientation[i];
            Normalize4(a.Orientation);
        }
        if (a.Flags & HasScaleShear) {
            for (int32_t i = 0; i < 9; ++i) a.ScaleShear[i] = stay * a.ScaleShear[i] + toward * b.ScaleShear[i];
        }
    }
}

}  // namespace sinew
