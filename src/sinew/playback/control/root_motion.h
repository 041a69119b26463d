#pragma once

/// Moving a model by what its animations' roots do. A motion is a translation and a rotation (an axis times an angle in
/// radians), both in the model's own space.

#include <cstdint>

namespace sinew {

struct sinew_local_pose;
struct sinew_model_instance;

enum sinew_root_motion_axes : uint32_t {
    XTranslation = 0x01,
    YTranslation = 0x02,
    ZTranslation = 0x04,
    XRotation = 0x08,
    YRotation = 0x10,
    ZRotation = 0x20,
};

/// The weighted mean of the motions over the seconds that have just passed: set the model's clock first.
void SumRootMotion(sinew_model_instance& instance, float secondsElapsed, float* translation, float* rotation,
                   bool inverse);

/// True when some axis of rotation is not allowed.
bool SplitRootMotionByAxes(const float* translation, const float* rotation, uint32_t allowedAxes,
                           float* allowedTranslation, float* allowedRotation, float* disallowedTranslation,
                           float* disallowedRotation);

/// In these two the result may be the model matrix itself.
void ApplyRootMotionToMatrix(const float* modelMatrix4x4, const float* translation, const float* rotation,
                             float* result4x4);
void AdvanceModelMatrix(sinew_model_instance& instance, float secondsElapsed, const float* modelMatrix4x4,
                        float* result4x4, bool inverse);

/// Moves bone 0.
void ApplyRootMotionToLocalPose(sinew_local_pose& pose, const float* translation, const float* rotation);

}  // namespace sinew
