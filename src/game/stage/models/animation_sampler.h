#pragma once

#include <memory>
#include <vector>

#include "game/stage/models/model_data.h"

namespace tavrolo {

class AnimationSampler;

/// One animation playing on one sampler, which owns it. It starts from its beginning and plays once. An animation that
/// has no tracks for the model moves nothing. Times are in seconds.
class AnimationControl : NonCopyable {
public:
    static constexpr int kLoopForever = 0;

    AnimationControl(AnimationSampler& sampler, AnimationData animation, const sinew::sinew_track_mask* mask);

    void SetLoopCount(int count);
    int GetLoopCount() const;
    void SetLoopIndex(int index);
    int GetLoopIndex() const;

    void SetSpeed(float speed);
    float GetSpeed() const;
    void SetWeight(float weight);
    float GetWeight() const;
    float GetEffectiveWeight() const;

    /// Of all its loops at its speed, and of one loop at normal speed.
    float GetDuration() const;
    float GetLocalDuration() const;

    /// Runs on past the end of the last loop, where the clamped one stops.
    void SetLocalClock(float clock);
    float GetLocalClock() const;
    float GetClampedLocalClock() const;

    AnimationSampler& GetSampler() const { return sampler; }
    /// The one added before it, which its sampler blends under it; null for the oldest.
    AnimationControl* GetNext() const;
    const sinew::sinew_track_mask* GetMask() const { return mask; }

private:
    AnimationSampler& sampler;
    AnimationData animation;
    const sinew::sinew_track_mask* mask;
    std::unique_ptr<sinew::sinew_control, SinewDeleter> control;
};

/// Blends the animations that are playing on one skeleton into a pose. For one thread at a time.
class AnimationSampler : NonCopyable {
public:
    explicit AnimationSampler(ModelData model);

    const ModelData& GetModelData() const { return model; }

    /// Null for an empty handle. The mask is borrowed for as long as the control lives.
    AnimationControl* AddControl(const AnimationData& animation, const sinew::sinew_track_mask* mask = nullptr);
    /// Deletes the control and clears the pointer. One that is not this sampler's is left alone.
    void RemoveControl(AnimationControl*& control);
    void RemoveAllControls() { controls.clear(); }
    /// The newest first.
    const std::vector<std::unique_ptr<AnimationControl>>& GetControls() const { return controls; }

    /// `scratch` is left in no particular state.
    void Sample(LocalPose& scratch, WorldPose& result);
    void SampleLocalPose(LocalPose& result);

    /// In seconds. The controls follow it at the next sampling.
    float time = 0;

private:
    friend class AnimationControl;

    ModelData model;
    std::unique_ptr<sinew::sinew_model_instance, SinewDeleter> instance;
    std::vector<std::unique_ptr<AnimationControl>> controls;
};

}  // namespace tavrolo
