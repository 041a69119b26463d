#pragma once

/// A control binding joins one control to one model instance and carries the state of what is played there. It is in a
/// list of each, and is freed with whichever goes first.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "sinew/playback/control/ring.h"

namespace sinew {

struct ControlBinding;
struct ControlledAnimationState;
struct ControlledPoseState;
struct sinew_control;
struct sinew_local_pose;
struct sinew_model_instance;
struct sinew_world_pose;

/// Weights up to this count as none.
inline constexpr float kNegligibleWeight = 0.001f;

/// Which entries of a local pose to sample. The sparse array, if any, gives the bone of each entry.
struct PoseSampleRange {
    int32_t FirstBone;
    int32_t BoneCount;
    float AllowedError;
    const int32_t* SparseBoneArray;

    int32_t BoneOf(int32_t entry) const { return SparseBoneArray ? SparseBoneArray[entry] : entry; }
};

/// A weighted sum of root motions. The rotation is an axis times an angle in radians.
struct RootMotionSum {
    float TotalWeight = 0;
    float Translation[3] = {};
    float Rotation[3] = {};
};

/// What one kind of binding does. Any entry may be null.
struct ControlBindingCallbacks {
    ControlledAnimationState* (*GetAnimationState)(ControlBinding& binding);
    ControlledPoseState* (*GetPoseState)(ControlBinding& binding);
    bool (*InitState)(ControlBinding& binding, const void* creationData);
    void (*SampleIntoPose)(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& pose);

    /// Writes the world matrices of the first bones, at most `boneCount`, with their composites when the pose keeps
    /// them, and says how many.
    int32_t (*BuildWorldPoseDirect)(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                                    sinew_world_pose& result, float allowedError);

    void (*AccumulateMotion)(ControlBinding& binding, float secondsElapsed, RootMotionSum& sum, bool inverse);
    void (*ReleaseState)(ControlBinding& binding);
    bool (*UsesRetargeter)(ControlBinding& binding);
    bool (*UsesMirror)(ControlBinding& binding);
};

struct ControlBinding {
    sinew_control* Control;
    ControlBinding* ControlPrevious;
    ControlBinding* ControlNext;
    sinew_model_instance* ModelInstance;
    ControlBinding* ModelPrevious;
    ControlBinding* ModelNext;
    const ControlBindingCallbacks* Callbacks;
    alignas(void*) std::byte StateBytes[9 * sizeof(void*)];

    /// The state, as the record that this kind of binding keeps there.
    template <class T>
    T& State() {
        static_assert(sizeof(T) <= sizeof(StateBytes) && alignof(T) <= alignof(void*) &&
                      std::is_trivially_copyable_v<T>);
        return *static_cast<T*>(static_cast<void*>(StateBytes));
    }

    /// The state's last word, clear at creation, where a kind of binding may mark the state as its own.
    uintptr_t& LastStateWord() {
        return *static_cast<uintptr_t*>(static_cast<void*>(StateBytes + sizeof(StateBytes) - sizeof(uintptr_t)));
    }
};

using ControlBindingRing = Ring<ControlBinding, &ControlBinding::ControlPrevious, &ControlBinding::ControlNext>;
using ModelBindingRing = Ring<ControlBinding, &ControlBinding::ModelPrevious, &ControlBinding::ModelNext>;

/// `atHead` is the place in the instance's list. Null only when memory runs out: a binding whose InitState fails stays,
/// and plays nothing.
ControlBinding* CreateControlBinding(const ControlBindingCallbacks& callbacks, sinew_control& control,
                                     sinew_model_instance& instance, bool atHead, const void* creationData);

/// Also frees the control if this was its last binding and it is to go once unused.
void FreeControlBinding(ControlBinding* binding);
void FreeControlBindings(sinew_control& control);
void FreeModelInstanceBindings(sinew_model_instance& instance);

void LinkControlBinding(ControlBinding& binding, sinew_control& control, sinew_model_instance& instance, bool atHead);
void RelinkControlBinding(ControlBinding& binding, bool atHead);
void UnlinkControlBinding(ControlBinding& binding);

inline ControlBinding* NextControlBinding(const ControlBinding& binding) {
    return binding.ControlNext;
}
inline ControlBinding* NextModelBinding(const ControlBinding& binding) {
    return binding.ModelNext;
}
inline sinew_control* GetBindingControl(const ControlBinding& binding) {
    return binding.Control;
}
inline sinew_model_instance* GetBindingModelInstance(const ControlBinding& binding) {
    return binding.ModelInstance;
}

/// Null for a binding of another kind.
ControlledAnimationState* GetAnimationState(ControlBinding& binding);
ControlledPoseState* GetPoseState(ControlBinding& binding);

/// A range that the pose does not have is logged.
void SampleBindingIntoPose(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& pose);

/// Builds the first bones at full strength, whatever the control's weight and ease, with their composites. Those that
/// the binding leaves out are at rest. The offset and the pose must be aligned to 16 bytes; a bad argument is logged
/// and nothing is written.
void BuildBindingWorldPoseDirect(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                                 sinew_world_pose& result, float allowedError);

void AccumulateBindingMotion(ControlBinding& binding, float secondsElapsed, RootMotionSum& sum, bool inverse);

}  // namespace sinew
