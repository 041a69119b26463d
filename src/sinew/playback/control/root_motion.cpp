#include "sinew/playback/control/root_motion.h"

#include "sinew/math/matrix4x4.h"
#include "sinew/math/quaternion.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/skeleton/local_pose.h"

namespace sinew {
namespace {

sinew_transform MotionAsTransform(const float* translation, const float* rotation) {
    sinew_transform motion = kIdentityTransform;
    motion.Flags = HasPosition | HasOrientation;
    VectorCopy3(motion.Position, translation);
    if (const float angle = VectorLength3(rotation); angle > 0) {
        ScaleVectorAdd3(motion.Orientation, std::sin(angle / 2) / angle, rotation);
        motion.Orientation[3] = std::cos(angle / 2);
    }
    return motion;
}

void SplitByAxes(const float* vector, uint32_t axes, float* allowed, float* disallowed) {
    for (int j = 0; j < 3; ++j) {
        const float value = vector[j];
        const bool keep = axes >> j & 1;
        allowed[j] = keep ? value : 0;
        disallowed[j] = keep ? 0 : value;
    }
}

}  // namespace

void SumRootMotion(sinew_model_instance& instance, float secondsElapsed, float* translation, float* rotation,
                   bool inverse) {
    RootMotionSum sum;
    for (ControlBinding& binding : BindingsOf(instance)) {
        if (!ControlIsActiveAndWeighted(*binding.Control)) break;
        AccumulateBindingMotion(binding, secondsElapsed, sum, inverse);
    }
    const float scale = sum.TotalWeight > kNegligibleWeight ? 1 / sum.TotalWeight : 1;
    for (int j = 0; j < 3; ++j) {
        translation[j] = sum.Translation[j] * scale;
        rotation[j] = sum.Rotation[j] * scale;
    }
}

bool SplitRootMotionByAxes(const float* translation, const float* rotation, uint32_t allowedAxes,
                           float* allowedTranslation, float* allowedRotation, float* disallowedTranslation,
                           float* disallowedRotation) {
    SplitByAxes(translation, allowedAxes, allowedTranslation, disallowedTranslation);
    SplitByAxes(rotation, allowedAxes / XRotation, allowedRotation, disallowedRotation);
    return (~allowedAxes & (XRotation | YRotation | ZRotation)) != 0;
}

void ApplyRootMotionToMatrix(const float* modelMatrix4x4, const float* translation, const float* rotation,
                             float* result4x4) {
    float motion[16];
    BuildCompositeTransform4x4(MotionAsTransform(translation, rotation), motion);
    MatrixMultiply4x4(result4x4, motion, modelMatrix4x4);
}

void AdvanceModelMatrix(sinew_model_instance& instance, float secondsElapsed, const float* modelMatrix4x4,
                        float* result4x4, bool inverse) {
    float translation[3], rotation[3];
    SumRootMotion(instance, secondsElapsed, translation, rotation, inverse);
    ApplyRootMotionToMatrix(modelMatrix4x4, translation, rotation, result4x4);
}

void ApplyRootMotionToLocalPose(sinew_local_pose& pose, const float* translation, const float* rotation) {
    if (pose.Transforms.empty()) return;
    const sinew_transform motion = MotionAsTransform(translation, rotation);
    sinew_transform& root = pose.Transforms[0].Transform;
    root.Flags |= motion.Flags;
    VectorAdd3(root.Position, root.Position, motion.Position);
    QuaternionMultiply(root.Orientation, motion.Orientation, root.Orientation);
}

}  // namespace sinew
