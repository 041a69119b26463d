#pragma once

/// A track's LOD error is the furthest that any part of a mesh strays when the track is replaced by a constant. Where
/// the caller allows that much error, the track is not evaluated. The errors that playback uses are in the animation
/// binding, which all who play that track group on that model share; a track group can store a copy.

#include "sinew/playback/binding/animation_binding.h"

namespace sinew {

struct sinew_control;
struct sinew_mesh_binding;
struct sinew_model_instance;

inline float GetTrackBindingLODError(const AnimationBinding& binding, int32_t bone) {
    return binding.TrackBindings[bone].LODError;
}
inline void SetTrackBindingLODError(AnimationBinding& binding, int32_t bone, float error) {
    binding.TrackBindings[bone].LODError = error;
}

void SetAllLODErrors(AnimationBinding& binding, float error);
inline void DisableLOD(AnimationBinding& binding) {
    SetAllLODErrors(binding, kUnbounded);
}

/// These do nothing for a track group without LOD errors.
void CopyLODErrorsFromAnimation(AnimationBinding& binding, float scale);
void CopyLODErrorsFromControl(sinew_control& control, float scale);
void StoreLODErrorsToAnimation(const AnimationBinding& binding, float scale, bool keepLarger);
void StoreControlLODErrorsToAnimation(const sinew_control& control, float scale, bool keepLarger);

/// Measures the corners of the mesh's bone boxes at every frame, which is slow: this is for tools.
void ComputeAnimationBindingLODErrors(AnimationBinding& binding, const sinew_mesh_binding& meshBinding);
void ComputeModelInstanceLODErrors(sinew_model_instance& instance, const sinew_mesh_binding& meshBinding);

/// Finds, for each track of an animation, the largest error over any number of meshes. Read the track groups' errors
/// between Finish and End: unless some group came with its own array, End frees them all.
struct AnimationLODBuilder {
    sinew_animation* Animation;
    bool AllocatedAll;
    float ErrorScale;
};

AnimationLODBuilder* BeginAnimationLODBuild(sinew_animation& animation, float errorScale);
void AddAnimationLODModel(AnimationLODBuilder& builder, const sinew_model& model, const sinew_mesh_binding& meshBinding,
                          float scale);
void FinishAnimationLODBuild(AnimationLODBuilder& builder);
void EndAnimationLODBuild(AnimationLODBuilder* builder);

}  // namespace sinew
