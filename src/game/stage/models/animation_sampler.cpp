#include "game/stage/models/animation_sampler.h"

#include <algorithm>

#include "sinew/sinew.h"

namespace tavrolo {

AnimationControl::AnimationControl(AnimationSampler& sampler, AnimationData data, const sinew::sinew_track_mask* mask)
    : sampler(sampler), animation(std::move(data)), mask(mask) {
    sinew::sinew_controlled_animation_builder* builder = sinew::BeginControlledAnimation(0, animation.Get());
    int32_t group = 0;
    if (sinew::FindTrackGroupForModel(animation.Get(), sampler.model.GetName(), group)) {
        sinew::SetTrackGroupTarget(*builder, group, *sampler.instance);
        sinew::SetTrackGroupAccumulation(*builder, group, sinew::AccumulationMode::VariableDelta);
        if (mask) sinew::SetTrackGroupModelMask(*builder, group, mask);
    }
    control.reset(sinew::EndControlledAnimation(builder));
    if (!control) control.reset(sinew::NewControl(0, animation.GetDuration()));

    sinew::WriteControlClock(*control, sampler.time);
    SetLocalClock(0);
}

void AnimationControl::SetLoopCount(int count) {
    sinew::SetControlLoopCount(*control, count);
}

int AnimationControl::GetLoopCount() const {
    return sinew::GetControlLoopCount(*control);
}

void AnimationControl::SetLoopIndex(int index) {
    sinew::SetControlLoopIndex(*control, index);
}

int AnimationControl::GetLoopIndex() const {
    return sinew::GetControlLoopIndex(*control);
}

void AnimationControl::SetSpeed(float speed) {
    sinew::SetControlSpeed(*control, speed);
}

float AnimationControl::GetSpeed() const {
    return sinew::GetControlSpeed(*control);
}

void AnimationControl::SetWeight(float weight) {
    sinew::SetControlWeight(*control, weight);
}

float AnimationControl::GetWeight() const {
    return sinew::GetControlWeight(*control);
}

float AnimationControl::GetEffectiveWeight() const {
    return sinew::GetControlEffectiveWeight(*control);
}

float AnimationControl::GetDuration() const {
    return sinew::GetControlDuration(*control);
}

float AnimationControl::GetLocalDuration() const {
    return sinew::GetControlLocalDuration(*control);
}

void AnimationControl::SetLocalClock(float clock) {
    sinew::SetControlRawLocalClock(*control, clock);
}

float AnimationControl::GetLocalClock() const {
    return sinew::GetControlRawLocalClock(*control);
}

float AnimationControl::GetClampedLocalClock() const {
    return sinew::GetControlClampedLocalClock(*control);
}

AnimationSampler::AnimationSampler(ModelData data)
    : model(std::move(data)), instance(sinew::InstantiateModel(model.Get())) {}

AnimationControl* AnimationSampler::AddControl(const AnimationData& animation, const sinew::sinew_track_mask* mask) {
    if (!animation) return nullptr;
    return controls.insert(controls.begin(), std::make_unique<AnimationControl>(*this, animation, mask))->get();
}

AnimationControl* AnimationControl::GetNext() const {
    const auto& controls = sampler.controls;
    auto self = std::ranges::find_if(controls, [this](const auto& own) { return own.get() == this; });
    return self == controls.end() || std::next(self) == controls.end() ? nullptr : std::next(self)->get();
}

void AnimationSampler::RemoveControl(AnimationControl*& control) {
    if (std::erase_if(controls, [&](const auto& own) { return own.get() == control; }) > 0) control = nullptr;
}

void AnimationSampler::Sample(LocalPose& scratch, WorldPose& result) {
    sinew::SetModelClock(*instance, time);
    sinew::SampleModelAnimationsAccelerated(*instance, model.GetBoneCount(), nullptr, &scratch.Get(), result.Get());
}

void AnimationSampler::SampleLocalPose(LocalPose& result) {
    sinew::SetModelClock(*instance, time);
    sinew::SampleModelAnimations(*instance, 0, model.GetBoneCount(), result.Get());
}

}  // namespace tavrolo
