#include <cmath>

#include "sinew/core/log.h"
#include "sinew/graph/dag/blend_dag.h"
#include "sinew/graph/pose_cache.h"
#include "sinew/math/vector.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/control/root_motion.h"
#include "sinew/skeleton/skeleton.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;
constexpr float kNegligible = 0.001f;
constexpr float kAsGoodAsAll = 0.999f;

/// What the evaluation of a node gives, and whether the caller must give the pose back to the cache.
struct Sample {
    sinew_local_pose* Pose = nullptr;
    bool FromCache = false;
};

struct SampleRequest {
    int32_t BoneCount;
    float AllowedError;
    const int32_t* SparseBoneArray;
    sinew_pose_cache& Cache;

    int32_t BoneOf(int32_t entry) const { return SparseBoneArray ? SparseBoneArray[entry] : entry; }
};

void Release(const SampleRequest& request, const Sample& sample) {
    if (sample.FromCache) ReleasePoseToCache(&request.Cache, sample.Pose);
}

Sample Evaluate(const sinew_dag_node& node, const SampleRequest& request);

Sample EvaluateAnimationBlend(const sinew_dag_node& node, const SampleRequest& request) {
    sinew_local_pose* pose = GetPoseFromCache(&request.Cache, request.BoneCount);
    if (!pose) return {};
    SetLocalPoseFillThreshold(*pose, node.AnimationBlend.FillThreshold);
    SampleModelAnimations(*node.AnimationBlend.ModelInstance, 0, request.BoneCount, *pose, request.AllowedError,
                          request.SparseBoneArray);
    return {pose, true};
}

Sample EvaluateLocalPose(const sinew_dag_node& node, const SampleRequest& request) {
    const sinew_local_pose& source = *node.LocalPose.LocalPose;
    if (!request.SparseBoneArray) return {node.LocalPose.LocalPose, false};

    sinew_local_pose* pose = GetPoseFromCache(&request.Cache, request.BoneCount);
    if (!pose) return {};
    for (int32_t entry = 0; entry < request.BoneCount; ++entry) {
        const int32_t bone = request.SparseBoneArray[entry];
        if (!RequireIndex(bone, source.Transforms.Count, kOrigin, "SparseBoneArray[i]")) {
            ReleasePoseToCache(&request.Cache, pose);
            return {};
        }
        pose->Transforms[entry] = source.Transforms[bone];
    }
    return {pose, true};
}

Sample EvaluateCrossfade(const sinew_dag_node& node, const SampleRequest& request) {
    if (node.NumChildNodes == 1) return Evaluate(*node.Children[0], request);
    if (node.NumChildNodes != 2) return {};

    const auto& fade = node.Crossfade;
    const bool firstOnly =
        fade.Mask ? fade.WeightAll < kNegligible && fade.WeightNone < kNegligible : fade.WeightAll < kNegligible;
    const bool secondOnly =
        fade.Mask ? fade.WeightAll > kAsGoodAsAll && fade.WeightNone > kAsGoodAsAll : fade.WeightAll > kAsGoodAsAll;
    if (firstOnly) return Evaluate(*node.Children[0], request);
    if (secondOnly) return Evaluate(*node.Children[1], request);

    const Sample first = Evaluate(*node.Children[0], request);
    const Sample second = Evaluate(*node.Children[1], request);
    if (!first.Pose || !second.Pose) {
        Release(request, first);
        Release(request, second);
        return {};
    }
    if (first.FromCache) {
        BlendCompositeIntoLocalPose(*first.Pose, fade.WeightNone, fade.WeightAll, fade.Mask, *second.Pose,
                                    request.SparseBoneArray);
        Release(request, second);
        return first;
    }
    if (second.FromCache) {
        BlendCompositeIntoLocalPose(*second.Pose, 1 - fade.WeightNone, 1 - fade.WeightAll, fade.Mask, *first.Pose,
                                    request.SparseBoneArray);
        return second;
    }
    sinew_local_pose* pose = GetPoseFromCache(&request.Cache, request.BoneCount);
    if (!pose) return {};
    CopyLocalPoseBones(*first.Pose, *pose, request.BoneCount);
    BlendCompositeIntoLocalPose(*pose, fade.WeightNone, fade.WeightAll, fade.Mask, *second.Pose,
                                request.SparseBoneArray);
    return {pose, true};
}

Sample EvaluateWeightedBlend(const sinew_dag_node& node, const SampleRequest& request) {
    if (node.NumChildNodes == 1) return Evaluate(*node.Children[0], request);
    const auto& blend = node.WeightedBlend;
    if (!blend.ReferenceSkeleton) return {};
    const sinew_skeleton& skeleton = *blend.ReferenceSkeleton;

    sinew_local_pose* pose = GetPoseFromCache(&request.Cache, request.BoneCount);
    if (!pose) return {};
    SetLocalPoseFillThreshold(*pose, blend.FillThreshold);
    BeginLocalPoseAccumulation(*pose);
    for (int32_t c = 0; c < node.NumChildNodes; ++c) {
        const sinew_dag_node& child = *node.Children[c];
        if (std::abs(child.Weight) < kNegligible) continue;
        const Sample sample = Evaluate(child, request);
        if (!sample.Pose) continue;
        for (int32_t entry = 0; entry < request.BoneCount; ++entry) {
            const int32_t bone = request.BoneOf(entry);
            const float weight =
                child.TrackMask ? child.Weight * GetTrackMaskBoneWeight(*child.TrackMask, bone) : child.Weight;
            AccumulateLocalTransform(*pose, entry, bone, weight, skeleton, blend.Mode,
                                     sample.Pose->Transforms[entry].Transform);
        }
        Release(request, sample);
    }
    EndLocalPoseAccumulationLOD(*pose, 0, request.BoneCount, skeleton, request.AllowedError, request.SparseBoneArray);
    return {pose, true};
}

Sample EvaluateNode(const sinew_dag_node& node, const SampleRequest& request) {
    switch (node.Type) {
    case DagNodeType_Leaf_AnimationBlend:
        return node.AnimationBlend.ModelInstance ? EvaluateAnimationBlend(node, request) : Sample{};
    case DagNodeType_Leaf_LocalPose: return node.LocalPose.LocalPose ? EvaluateLocalPose(node, request) : Sample{};
    case DagNodeType_Leaf_Callback:
        if (!node.Callback.SampleCallback) return {};
        return {node.Callback.SampleCallback(node.Callback.UserData, request.BoneCount, request.AllowedError,
                                             request.SparseBoneArray),
                false};
    case DagNodeType_Node_Crossfade: return EvaluateCrossfade(node, request);
    case DagNodeType_Node_WeightedBlend: return EvaluateWeightedBlend(node, request);
    default: return {};
    }
}

/// A pose from outside the cache may be short; blending past its end would read beyond it.
Sample Evaluate(const sinew_dag_node& node, const SampleRequest& request) {
    const Sample sample = EvaluateNode(node, request);
    if (sample.Pose && !Require(GetLocalPoseBoneCount(*sample.Pose) >= request.BoneCount, kOrigin,
                                "GetLocalPoseBoneCount(Pose) >= BoneCount")) {
        Release(request, sample);
        return {};
    }
    return sample;
}

struct Motion {
    float Translation[3] = {};
    float Rotation[3] = {};
};

Motion MotionOf(const sinew_dag_node& node, float seconds, bool inverse);

/// (1 - t) a + t b, into a.
void Mix(Motion& a, float t, const Motion& b) {
    ScaleVectorPlusScaleVector3(a.Translation, 1 - t, a.Translation, t, b.Translation);
    ScaleVectorPlusScaleVector3(a.Rotation, 1 - t, a.Rotation, t, b.Rotation);
}

Motion CrossfadeMotion(const sinew_dag_node& node, float seconds, bool inverse) {
    if (node.NumChildNodes == 1) return MotionOf(*node.Children[0], seconds, inverse);
    if (node.NumChildNodes != 2) return {};
    const auto& fade = node.Crossfade;
    float t = fade.WeightAll;
    if (fade.Mask) {
        const float m = GetTrackMaskBoneWeight(*fade.Mask, 0);
        t = (1 - m) * fade.WeightNone + m * fade.WeightAll;
    }
    if (t < kNegligible) return MotionOf(*node.Children[0], seconds, inverse);
    if (t > kAsGoodAsAll) return MotionOf(*node.Children[1], seconds, inverse);
    Motion motion = MotionOf(*node.Children[0], seconds, inverse);
    Mix(motion, t, MotionOf(*node.Children[1], seconds, inverse));
    return motion;
}

Motion WeightedBlendMotion(const sinew_dag_node& node, float seconds, bool inverse) {
    if (node.NumChildNodes == 1) return MotionOf(*node.Children[0], seconds, inverse);
    Motion sum;
    float total = 0;
    for (int32_t c = 0; c < node.NumChildNodes; ++c) {
        const sinew_dag_node& child = *node.Children[c];
        const float weight =
            child.TrackMask ? child.Weight * GetTrackMaskBoneWeight(*child.TrackMask, 0) : child.Weight;
        if (std::abs(weight) < kNegligible) continue;
        const Motion motion = MotionOf(child, seconds, inverse);
        ScaleVectorAdd3(sum.Translation, weight, motion.Translation);
        ScaleVectorAdd3(sum.Rotation, weight, motion.Rotation);
        total += weight;
    }
    if (total > kNegligible) {
        VectorScale3(sum.Translation, 1 / total);
        VectorScale3(sum.Rotation, 1 / total);
    }
    return sum;
}

Motion MotionOf(const sinew_dag_node& node, float seconds, bool inverse) {
    Motion motion;
    switch (node.Type) {
    case DagNodeType_Leaf_AnimationBlend:
        if (node.AnimationBlend.ModelInstance) {
            SumRootMotion(*node.AnimationBlend.ModelInstance, seconds, motion.Translation, motion.Rotation, inverse);
        }
        return motion;
    case DagNodeType_Leaf_Callback:
        if (node.Callback.MotionVectors) {
            node.Callback.MotionVectors(node.Callback.UserData, seconds, motion.Translation, motion.Rotation, inverse);
        }
        return motion;
    case DagNodeType_Node_Crossfade: return CrossfadeMotion(node, seconds, inverse);
    case DagNodeType_Node_WeightedBlend: return WeightedBlendMotion(node, seconds, inverse);
    default: return motion;
    }
}

}  // namespace

sinew_local_pose* SampleBlendDagTree(sinew_dag_node* node, int32_t boneCount, float allowedError,
                                     const int32_t* sparseBoneArray, sinew_pose_cache* cache) {
    if (!RequireNotNull(cache, kOrigin, "PoseCache") || !RequireNotNull(node, kOrigin, "Node")) return nullptr;
    const Sample sample = Evaluate(*node, {boneCount, allowedError, sparseBoneArray, *cache});
    ReleaseAllCachedPoses(cache);
    return sample.Pose;
}

void GetBlendDagTreeMotionVectors(sinew_dag_node* node, float secondsElapsed, float* resultTranslation,
                                  float* resultRotation, bool inverse) {
    if (!RequireNotNull(resultRotation, kOrigin, "ResultRotation") ||
        !RequireNotNull(resultTranslation, kOrigin, "ResultTranslation") || !RequireNotNull(node, kOrigin, "Node")) {
        return;
    }
    const Motion motion = MotionOf(*node, secondsElapsed, inverse);
    VectorCopy3(resultTranslation, motion.Translation);
    VectorCopy3(resultRotation, motion.Rotation);
}

void UpdateModelMatrixFromBlendDag(sinew_dag_node* node, float secondsElapsed, const float* modelMatrix4x4,
                                   float* destMatrix4x4, bool inverse) {
    if (!RequireNotNull(modelMatrix4x4, kOrigin, "ModelMatrix4x4") ||
        !RequireNotNull(destMatrix4x4, kOrigin, "DestMatrix4x4")) {
        return;
    }
    float translation[3] = {}, rotation[3] = {};
    GetBlendDagTreeMotionVectors(node, secondsElapsed, translation, rotation, inverse);
    ApplyRootMotionToMatrix(modelMatrix4x4, translation, rotation, destMatrix4x4);
}

void SetBlendDagTreeClock(sinew_dag_node* node, float clock) {
    if (!node) return;
    switch (node->Type) {
    case DagNodeType_Leaf_AnimationBlend:
        if (node->AnimationBlend.ModelInstance) SetModelClock(*node->AnimationBlend.ModelInstance, clock);
        return;
    case DagNodeType_Leaf_Callback:
        if (node->Callback.SetClock) node->Callback.SetClock(node->Callback.UserData, clock);
        return;
    case DagNodeType_Node_Crossfade:
    case DagNodeType_Node_WeightedBlend:
        for (int32_t c = 0; c < node->NumChildNodes; ++c) SetBlendDagTreeClock(node->Children[c], clock);
        return;
    default: return;
    }
}

void FreeBlendDagTreeCompletedControls(sinew_dag_node* node) {
    if (!node) return;
    if (node->Type == DagNodeType_Leaf_AnimationBlend) {
        if (node->AnimationBlend.ModelInstance) FreeFinishedModelControls(*node->AnimationBlend.ModelInstance);
    } else if (!IsBlendDagLeafType(*node)) {
        for (int32_t c = 0; c < node->NumChildNodes; ++c) FreeBlendDagTreeCompletedControls(node->Children[c]);
    }
}

}  // namespace sinew
