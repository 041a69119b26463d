#include "sinew/playback/control/control_binding.h"

#include "sinew/core/fixed_allocator.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/playback_lock.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {
namespace {

constinit FixedAllocator bindingPool{sizeof(ControlBinding)};

void InsertIntoInstance(ControlBinding& binding, bool atHead) {
    ControlBinding& sentinel = binding.ModelInstance->BindingSentinel;
    ModelBindingRing::InsertAfter(atHead ? sentinel : *sentinel.ModelPrevious, binding);
}

void Destroy(ControlBinding& binding) {
    UnlinkControlBinding(binding);
    if (binding.Callbacks->ReleaseState) binding.Callbacks->ReleaseState(binding);
    DeallocateFixed(bindingPool, &binding);
}

bool IsAlignedTo16(const void* address) {
    return reinterpret_cast<uintptr_t>(address) % 16 == 0;
}

}  // namespace

ControlBinding* CreateControlBinding(const ControlBindingCallbacks& callbacks, sinew_control& control,
                                     sinew_model_instance& instance, bool atHead, const void* creationData) {
    PlaybackLock lock;
    void* unit = AllocateFixed(bindingPool);
    if (!unit) return nullptr;

    auto* binding = new (unit) ControlBinding{.Callbacks = &callbacks};
    LinkControlBinding(*binding, control, instance, atHead);
    if (callbacks.InitState) callbacks.InitState(*binding, creationData);
    return binding;
}

void FreeControlBinding(ControlBinding* binding) {
    if (!binding) return;
    PlaybackLock lock;
    sinew_control& control = *binding->Control;
    Destroy(*binding);
    ReleaseControlIfUnused(control);
}

void FreeControlBindings(sinew_control& control) {
    // The last binding may take the control with it, so the list is not looked at again.
    for (bool more = !ControlIsUnused(control); more;) {
        ControlBinding* binding = FirstControlBinding(control);
        more = binding->ControlNext != ControlBindingsEnd(control);
        FreeControlBinding(binding);
    }
}

void FreeModelInstanceBindings(sinew_model_instance& instance) {
    while (FirstModelBinding(instance) != ModelControlsEnd(instance)) FreeControlBinding(FirstModelBinding(instance));
}

void LinkControlBinding(ControlBinding& binding, sinew_control& control, sinew_model_instance& instance, bool atHead) {
    binding.Control = &control;
    binding.ModelInstance = &instance;
    ControlBindingRing::InsertAfter(control.BindingSentinel, binding);
    InsertIntoInstance(binding, atHead);
}

void RelinkControlBinding(ControlBinding& binding, bool atHead) {
    ModelBindingRing::Remove(binding);
    InsertIntoInstance(binding, atHead);
}

void UnlinkControlBinding(ControlBinding& binding) {
    ControlBindingRing::Remove(binding);
    ModelBindingRing::Remove(binding);
}

ControlledAnimationState* GetAnimationState(ControlBinding& binding) {
    return binding.Callbacks->GetAnimationState ? binding.Callbacks->GetAnimationState(binding) : nullptr;
}

ControlledPoseState* GetPoseState(ControlBinding& binding) {
    return binding.Callbacks->GetPoseState ? binding.Callbacks->GetPoseState(binding) : nullptr;
}

void SampleBindingIntoPose(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& pose) {
    const int32_t entryCount = GetLocalPoseBoneCount(pose);
    if (binding.Callbacks->SampleIntoPose &&
        RequireRange(range.FirstBone, 0, entryCount, LogOrigin::Model, "FirstBone") &&
        RequireRange(range.BoneCount, 0, entryCount - range.FirstBone, LogOrigin::Model, "BoneCount")) {
        binding.Callbacks->SampleIntoPose(binding, range, pose);
    }
}

void BuildBindingWorldPoseDirect(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                                 sinew_world_pose& result, float allowedError) {
    constexpr LogOrigin kOrigin = LogOrigin::Control;
    const sinew_skeleton& skeleton = *binding.ModelInstance->Skeleton;
    boneCount = std::min(boneCount, skeleton.Bones.Count);
    if (!RequireNotNull(offset4x4, kOrigin, "Offset4x4") ||
        !Require(IsAlignedTo16(offset4x4), kOrigin, "IS_ALIGNED_16(Offset4x4)") ||
        !Require(boneCount >= 0, kOrigin, "BoneCount >= 0") ||
        !Require(IsAlignedTo16(result.WorldTransformBuffer), kOrigin, "IS_ALIGNED_16(WorldBuffer)") ||
        !RequireRange(boneCount, 0, result.BoneCount, kOrigin, "BoneCount")) {
        return;
    }

    const auto build = binding.Callbacks->BuildWorldPoseDirect;
    const int32_t built = build ? build(binding, boneCount, offset4x4, result, allowedError) : 0;
    if (built < boneCount) BuildRestWorldPose(skeleton, built, boneCount - built, offset4x4, result);
}

void AccumulateBindingMotion(ControlBinding& binding, float secondsElapsed, RootMotionSum& sum, bool inverse) {
    if (binding.Callbacks->AccumulateMotion) binding.Callbacks->AccumulateMotion(binding, secondsElapsed, sum, inverse);
}

}  // namespace sinew
