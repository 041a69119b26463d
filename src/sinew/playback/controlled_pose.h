#pragma once

namespace sinew {

struct ControlBinding;
struct sinew_control;
struct sinew_local_pose;
struct sinew_model_instance;
struct sinew_track_mask;

/// What a control binding holds for a pose.
struct ControlledPoseState {
    const sinew_local_pose* Pose;
    const sinew_track_mask* ModelMask;
};

/// Plays a fixed pose as if it were an animation without root motion. The pose and the mask, which may be null, stay
/// the caller's and must outlive the control. Logs and gives null when memory runs out.
sinew_control* StartControlledPose(float startClock, float localDuration, const sinew_local_pose& pose,
                                   sinew_model_instance& instance, const sinew_track_mask* modelMask);

/// The pose that a binding plays, or null when it plays no pose.
const sinew_local_pose* GetControlledPoseLocalPose(ControlBinding& binding);

}  // namespace sinew
