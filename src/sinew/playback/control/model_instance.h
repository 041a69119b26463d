#pragma once

/// A model instance is one copy of a model in the scene. Controls play on it, and it blends what they play into a pose.
/// The caller frees it; the model must outlive it. Sampling allocates nothing and compares no names.

#include <cstdint>

#include "sinew/playback/control/control.h"

namespace sinew {

struct sinew_bone;
struct sinew_model;
struct sinew_skeleton;
struct sinew_transform;

struct alignas(16) sinew_model_instance {
    const sinew_model* Model;
    const sinew_skeleton* Skeleton;
    const sinew_bone* Bones;
    int32_t BoneCount;

    /// The bindings of active, weighted controls come first, so that sampling can stop at the first that is not.
    ControlBinding BindingSentinel;

    sinew_transform* MirrorTransformCache;  // One for each bone, once anything has been mirrored.
    sinew_model_instance* Next;
    sinew_model_instance* Previous;
    void* UserData[4];
};

/// Null when memory runs out, or, logged, when the model has no skeleton.
sinew_model_instance* InstantiateModel(const sinew_model& model);

/// Its controls live on without it, except those that were to go once unused.
void FreeModelInstance(sinew_model_instance* instance);

inline const sinew_model* GetSourceModel(const sinew_model_instance& instance) {
    return instance.Model;
}
inline const sinew_skeleton* GetSourceSkeleton(const sinew_model_instance& instance) {
    return instance.Skeleton;
}
inline void** GetModelInstanceUserDataArray(sinew_model_instance& instance) {
    return instance.UserData;
}

void CreateMirrorTransformCache(sinew_model_instance& instance);

/// These reach every control on the instance, active or not.
void SetModelClock(sinew_model_instance& instance, float clock);
void ShiftModelInstanceControlClocks(sinew_model_instance& instance, float delta);
void FreeFinishedModelControls(sinew_model_instance& instance);

/// Blends all that is playing into the pose. Bones that nothing moves are at rest.
void SampleModelAnimations(sinew_model_instance& instance, int32_t firstBone, int32_t boneCount, sinew_local_pose& pose,
                           float allowedError = 0, const int32_t* sparseBoneArray = nullptr);

/// The same without beginning and ending the pose's accumulation.
void AccumulateModelAnimations(sinew_model_instance& instance, int32_t firstBone, int32_t boneCount,
                               sinew_local_pose& pose, float allowedError = 0,
                               const int32_t* sparseBoneArray = nullptr);

/// Samples one control alone. False, with the pose at rest, when it does not play on the instance.
bool SampleSingleModelAnimation(sinew_model_instance& instance, sinew_control& control, int32_t firstBone,
                                int32_t boneCount, sinew_local_pose& pose, float allowedError = 0,
                                const int32_t* sparseBoneArray = nullptr);

/// Samples straight to world matrices. A lone control skips the scratch pose, and then plays at full strength whatever
/// its weight and ease. A null offset is the identity.
void SampleModelAnimationsAccelerated(sinew_model_instance& instance, int32_t boneCount, const float* offset4x4,
                                      sinew_local_pose* scratch, sinew_world_pose& result, float allowedError = 0);

// Enumeration. The list of all instances is newest first.

sinew_model_instance* ModelInstancesBegin();
sinew_model_instance* ModelInstancesEnd();
inline sinew_model_instance* GetNextModelInstance(const sinew_model_instance* instance) {
    return instance ? instance->Next : nullptr;
}

inline ModelBindingRing::Items BindingsOf(const sinew_model_instance& instance) {
    return ModelBindingRing::Items(instance.BindingSentinel);
}
inline ControlBinding* FirstModelBinding(const sinew_model_instance& instance) {
    return instance.BindingSentinel.ModelNext;
}
inline const ControlBinding* ModelControlsEnd(const sinew_model_instance& instance) {
    return &instance.BindingSentinel;
}

}  // namespace sinew
