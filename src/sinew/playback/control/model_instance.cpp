#include "sinew/playback/control/model_instance.h"

#include <algorithm>

#include "sinew/core/fixed_allocator.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/playback_lock.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {
namespace {

using InstanceRing = Ring<sinew_model_instance, &sinew_model_instance::Previous, &sinew_model_instance::Next>;

constinit FixedAllocator instancePool{sizeof(sinew_model_instance)};
constinit sinew_model_instance allInstances{.Next = &allInstances, .Previous = &allInstances};

/// False for the list's sentinel, which has no control.
bool IsPlaying(const ControlBinding& binding) {
    return binding.Control && ControlIsActiveAndWeighted(*binding.Control);
}

/// Asks the binding and not its control, which answers no as soon as it plays on a second instance.
bool NeedsLocalPose(ControlBinding& binding) {
    const ControlBindingCallbacks& callbacks = *binding.Callbacks;
    return (callbacks.UsesRetargeter && callbacks.UsesRetargeter(binding)) ||
           (callbacks.UsesMirror && callbacks.UsesMirror(binding));
}

}  // namespace

sinew_model_instance* InstantiateModel(const sinew_model& model) {
    if (!RequireNotNull(model.Skeleton, LogOrigin::Model, "Model.Skeleton")) return nullptr;

    PlaybackLock lock;
    void* unit = AllocateFixed(instancePool);
    if (!unit ||
        !Require(reinterpret_cast<uintptr_t>(unit) % 16 == 0, LogOrigin::Model, "IS_ALIGNED_16(ModelInstance)")) {
        DeallocateFixed(instancePool, unit);
        return nullptr;
    }
    auto* instance = new (unit)
        sinew_model_instance{&model, model.Skeleton, model.Skeleton->Bones.data(), model.Skeleton->Bones.Count};
    ModelBindingRing::MakeEmpty(instance->BindingSentinel);
    InstanceRing::InsertAfter(allInstances, *instance);
    return instance;
}

void FreeModelInstance(sinew_model_instance* instance) {
    if (!instance) return;
    PlaybackLock lock;
    FreeModelInstanceBindings(*instance);
    InstanceRing::Remove(*instance);
    FreeMemoryBlock(instance->MirrorTransformCache);
    DeallocateFixed(instancePool, instance);
}

void CreateMirrorTransformCache(sinew_model_instance& instance) {
    if (!RequireNotNull(instance.Model, LogOrigin::Model, "Instance.Model") || instance.MirrorTransformCache) return;
    instance.MirrorTransformCache = AllocateArray<sinew_transform>(instance.BoneCount);
    if (!instance.MirrorTransformCache) {
        LogError(LogOrigin::Model, "CreateMirrorTransformCache: Unable to allocate a mirror cache of %d bones",
                 instance.BoneCount);
    }
}

void SetModelClock(sinew_model_instance& instance, float clock) {
    for (ControlBinding& binding : BindingsOf(instance)) SetControlClock(*binding.Control, clock);
}

void ShiftModelInstanceControlClocks(sinew_model_instance& instance, float delta) {
    for (ControlBinding& binding : BindingsOf(instance)) {
        // A control may be bound here more than once, and is shifted for the first of those only.
        const ControlBinding* first = FirstModelBinding(instance);
        while (first->Control != binding.Control) first = first->ModelNext;
        if (first == &binding) ShiftControlClocks(*binding.Control, delta);
    }
}

void FreeFinishedModelControls(sinew_model_instance& instance) {
    // A freed control takes all of its bindings along, the next one perhaps among them.
    for (ControlBinding* binding = FirstModelBinding(instance); binding != ModelControlsEnd(instance);) {
        binding = FreeControlIfFinished(binding->Control) ? FirstModelBinding(instance) : binding->ModelNext;
    }
}

void AccumulateModelAnimations(sinew_model_instance& instance, int32_t firstBone, int32_t boneCount,
                               sinew_local_pose& pose, float allowedError, const int32_t* sparseBoneArray) {
    for (ControlBinding* binding = FirstModelBinding(instance); IsPlaying(*binding); binding = binding->ModelNext) {
        SampleBindingIntoPose(*binding, {firstBone, boneCount, allowedError, sparseBoneArray}, pose);
    }
}

void SampleModelAnimations(sinew_model_instance& instance, int32_t firstBone, int32_t boneCount, sinew_local_pose& pose,
                           float allowedError, const int32_t* sparseBoneArray) {
    BeginLocalPoseAccumulation(pose);
    AccumulateModelAnimations(instance, firstBone, boneCount, pose, allowedError, sparseBoneArray);
    EndLocalPoseAccumulationLOD(pose, firstBone, boneCount, *instance.Skeleton, allowedError, sparseBoneArray);
}

bool SampleSingleModelAnimation(sinew_model_instance& instance, sinew_control& control, int32_t firstBone,
                                int32_t boneCount, sinew_local_pose& pose, float allowedError,
                                const int32_t* sparseBoneArray) {
    ControlBinding* binding = FirstControlBinding(control);
    while (binding != ControlBindingsEnd(control) && binding->ModelInstance != &instance)
        binding = binding->ControlNext;

    BeginLocalPoseAccumulation(pose);
    if (IsPlaying(*binding))
        SampleBindingIntoPose(*binding, {firstBone, boneCount, allowedError, sparseBoneArray}, pose);
    EndLocalPoseAccumulationLOD(pose, firstBone, boneCount, *instance.Skeleton, allowedError, sparseBoneArray);
    return binding != ControlBindingsEnd(control);
}

void SampleModelAnimationsAccelerated(sinew_model_instance& instance, int32_t boneCount, const float* offset4x4,
                                      sinew_local_pose* scratch, sinew_world_pose& result, float allowedError) {
    if (!RequireNotNull(scratch, LogOrigin::Model, "&Scratch")) return;
    const sinew_skeleton& skeleton = *instance.Skeleton;
    boneCount = std::min(boneCount, instance.BoneCount);
    alignas(16) float offset[16];
    MatrixCopy4x4(offset, offset4x4 ? offset4x4 : kIdentity4x4);

    ControlBinding& first = *FirstModelBinding(instance);
    if (!IsPlaying(first)) return BuildRestWorldPose(skeleton, 0, boneCount, offset, result);
    if (!IsPlaying(*first.ModelNext) && !NeedsLocalPose(first))
        return BuildBindingWorldPoseDirect(first, boneCount, offset, result, allowedError);

    const int32_t animatedCount = std::min(GetBoneCountForLOD(&skeleton, allowedError), boneCount);
    SampleModelAnimations(instance, 0, animatedCount, *scratch, allowedError);
    BuildWorldPoseLOD(skeleton, 0, boneCount, 0, animatedCount, *scratch, offset, result);
}

sinew_model_instance* ModelInstancesBegin() {
    return allInstances.Next;
}

sinew_model_instance* ModelInstancesEnd() {
    return &allInstances;
}

}  // namespace sinew
