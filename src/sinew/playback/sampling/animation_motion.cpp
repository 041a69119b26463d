#include "sinew/playback/sampling/animation_motion.h"

#include <algorithm>

#include "sinew/math/quaternion.h"
#include "sinew/playback/binding/animation_binding.h"
#include "sinew/playback/control/control.h"
#include "sinew/playback/controlled_animation.h"
#include "sinew/playback/tracks/periodic_loop.h"

namespace sinew {
namespace {

struct Motion {
    float translation[3] = {};
    float rotation[3] = {};
};

/// Where the root is at a local time that may lie in another loop.
struct RootSample {
    RootSample(const sinew_transform_track& track, float time, float duration) : loop(std::floor(time / duration)) {
        const TrackSampleContext context = {.Time = std::clamp(time - loop * duration, 0.0f, duration),
                                            .LoopLength = duration};
        SampleTrackPositionOrientation(context, track, position, orientation);
    }

    float loop;
    float position[3];
    float orientation[4];
};

Motion ConstantMotion(const sinew_track_group& group, float elapsed, float duration) {
    Motion motion;
    if (group.PeriodicLoop) {
        ComputePeriodicLoopVector(*group.PeriodicLoop, elapsed, motion.translation);
        ComputePeriodicLoopLog(*group.PeriodicLoop, elapsed, motion.rotation);
    } else {
        ScaleVectorAdd3(motion.translation, elapsed / duration, group.LoopTranslation);
    }
    return motion;
}

Motion VariableMotion(const AnimationBinding& binding, float start, float end, float duration) {
    const TrackBinding& root = binding.TrackBindings[0];
    const RootSample from(*root.Track, start, duration), to(*root.Track, end, duration);

    Motion motion;
    VectorSubtract3(motion.translation, to.position, from.position);
    QuaternionDifferenceToAngularVelocity(motion.rotation, from.orientation, to.orientation);
    if (to.loop != from.loop) {
        Motion wholeLoop;
        GetAnimationBindingLoopDeltas(&binding, wholeLoop.translation, wholeLoop.rotation);
        ScaleVectorAdd3(motion.translation, to.loop - from.loop, wholeLoop.translation);
        ScaleVectorAdd3(motion.rotation, to.loop - from.loop, wholeLoop.rotation);
    }

    // Into the space of the model, which has itself turned by all that the root had at the start of the step.
    float unturn[4];
    QuaternionConjugate(unturn, from.orientation);
    RotateVectorByQuaternion(motion.translation, root.LODTransform.Orientation);
    RotateVectorByQuaternion(motion.rotation, root.LODTransform.Orientation);
    RotateVectorByQuaternion(motion.translation, unturn);
    return motion;
}

}  // namespace

void AccumulateAnimationMotion(ControlBinding& binding, float secondsElapsed, RootMotionSum& sum, bool inverse) {
    constexpr float kShortestDuration = 0.00001f;
    const auto& state = binding.State<ControlledAnimationState>();
    sinew_control& control = *binding.Control;
    const float weight = GetControlEffectiveWeight(control), duration = control.LocalDuration;
    if (state.AccumulationMode == AccumulationMode::None || weight <= kNegligibleWeight ||
        duration <= kShortestDuration)
        return;
    if (!state.Binding || state.Binding->TrackBindings.empty() || !state.Binding->TrackBindings[0].Track) return;

    float end = GetControlRawLocalClock(control);
    float start = end - control.Speed * secondsElapsed;
    if (start > end) {
        std::swap(start, end);
        inverse = !inverse;
    }

    bool wrapBefore, wrapAfter;
    GetControlWrapFlags(control, wrapBefore, wrapAfter);
    if ((!wrapBefore && end < 0) || (!wrapAfter && start > duration)) return;
    if (!wrapBefore) start = std::max(start, 0.0f);
    if (!wrapAfter) end = std::min(end, duration);

    AccumulateAnimationStateMotion(state, start, end, duration, weight, inverse, sum);
}

void AccumulateAnimationStateMotion(const ControlledAnimationState& state, float start, float end, float duration,
                                    float weight, bool inverse, RootMotionSum& sum) {
    const Motion motion = state.AccumulationMode == AccumulationMode::Constant
                              ? ConstantMotion(state.Binding->TrackGroup(), end - start, duration)
                              : VariableMotion(*state.Binding, start, end, duration);
    ScaleVectorAdd3(sum.Translation, inverse ? -weight : weight, motion.translation);
    ScaleVectorAdd3(sum.Rotation, inverse ? -weight : weight, motion.rotation);
    sum.TotalWeight += weight;
}

}  // namespace sinew
