#include "sinew/graph/dag2/clip_state.h"

#include <cstring>

#include "sinew/graph/pose_cache.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/binding/animation_binding.h"
#include "sinew/playback/sampling/animation_motion.h"
#include "sinew/playback/sampling/animation_sampling.h"
#include "sinew/playback/tracks/track_group.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;
constexpr float kShortestClip = 0.00001f;

}  // namespace

bool HasStateAndModel(const Dag2Node& node) {
    return RequireNotNull(node.state, kOrigin, "Instance.InstanceData") &&
           RequireNotNull(node.instance.SourceModel, kOrigin, "Instance.SourceModel");
}

bool BindDag2Clip(const Dag2Node& node, int32_t sourceIndex, int32_t animationIndex, int32_t trackGroupIndex,
                  ControlledAnimationState& clip) {
    clip = {};
    if (sourceIndex < 0) return true;
    const sinew_dag2& dag = *node.instance.SourceDAG;
    if (!RequireNotNull(node.state, kOrigin, "Instance.InstanceData") ||
        !RequireIndex(sourceIndex, dag.Sources.Count, kOrigin, "Edge.SourceIndex")) {
        return false;
    }
    const sinew_dag2_source* source = dag.Sources[sourceIndex];
    const sinew_model* model = node.instance.SourceModel;
    // A missing model fails here: later entries could not be bound either.
    if (!RequireNotNull(source, kOrigin, "Source") || !RequireNotNull(model, kOrigin, "SourceModel") ||
        !RequireNotNull(source->CachedSource, kOrigin, "SourceInfo")) {
        return false;
    }
    const sinew_file_info& info = *source->CachedSource;
    // Negative indices too: -1 is what a new pose source holds.
    if (!Require(animationIndex >= 0, kOrigin, "Edge.AnimationIndex >= 0") ||
        !Require(info.Animations.Count > animationIndex, kOrigin, "SourceInfo->AnimationCount > Edge.AnimationIndex")) {
        return false;
    }
    const sinew_animation* animation = info.Animations[animationIndex];
    if (!RequireNotNull(animation, kOrigin, "Animation")) return false;

    if (trackGroupIndex == -1 && (!model->Name || !FindTrackGroupForModel(*animation, model->Name, trackGroupIndex))) {
        LogError(kOrigin, "No track group of animation %s is named for model %s",
                 animation->Name ? animation->Name.Get() : "", model->Name ? model->Name.Get() : "");
        return false;
    }
    if (!RequireIndex(trackGroupIndex, animation->TrackGroups.Count, kOrigin, "TrackGroupIndex") ||
        !RequireNotNull(animation->TrackGroups[trackGroupIndex], kOrigin, "TrackGroup")) {
        return false;
    }
    clip.Binding =
        LookUpAnimationBinding({.Animation = animation, .SourceTrackGroupIndex = trackGroupIndex, .OnModel = model});
    clip.AccumulationMode = GetTrackGroupAccumulationMode(*animation->TrackGroups[trackGroupIndex]);
    return true;
}

void ReleaseDag2Clip(ControlledAnimationState& clip) {
    if (clip.Binding) RemoveAnimationBindingReference(clip.Binding);
    clip.Binding = nullptr;
}

const sinew_animation& ClipAnimation(const ControlledAnimationState& clip) {
    return *clip.Binding->ID.Animation;
}

sinew_local_pose* SampleDag2Clip(const Dag2Node& node, const ControlledAnimationState& clip, float localClock,
                                 bool wrap, sinew_pose_cache* cache) {
    const sinew_skeleton* skeleton = node.instance.SourceModel->Skeleton;
    if (!RequireNotNull(skeleton, kOrigin, "Instance.SourceModel->Skeleton")) return nullptr;
    const int32_t boneCount = skeleton->Bones.Count;
    sinew_local_pose* pose = GetPoseFromCache(cache, boneCount);
    if (!pose) return nullptr;

    const sinew_animation& animation = ClipAnimation(clip);
    const TrackSampleContext context = {.Time = localClock,
                                        .LoopLength = animation.Duration,
                                        .WrapBefore = wrap,
                                        .WrapAfter = wrap,
                                        .FrameNumber = GetFrameNumber(localClock, animation.TimeStep)};
    BeginLocalPoseAccumulation(*pose);
    SampleAnimationStateIntoPose(clip, context, *skeleton, 1.0f, {0, boneCount, 0, nullptr}, *pose);
    EndLocalPoseAccumulationLOD(*pose, 0, boneCount, *skeleton, 0);
    return pose;
}

bool GetDag2ClipMotion(const ControlledAnimationState& clip, float start, float end, bool backwards, float* translation,
                       float* rotation) {
    if (!clip.Binding || clip.AccumulationMode == AccumulationMode::None) return true;
    const auto& tracks = clip.Binding->TrackBindings;
    if (tracks.empty() || !tracks[0].Track) return false;
    // As for a control: a clip with no length has no loops to count.
    const float duration = ClipAnimation(clip).Duration;
    if (!(duration > kShortestClip)) return true;
    RootMotionSum sum;
    AccumulateAnimationStateMotion(clip, start, end, duration, 1.0f, backwards, sum);
    std::memcpy(translation, sum.Translation, sizeof sum.Translation);
    std::memcpy(rotation, sum.Rotation, sizeof sum.Rotation);
    return true;
}

}  // namespace sinew
