#pragma once

#include <array>
#include <optional>

#include "baker/core/job.h"
#include "baker/moves/controls.h"
#include "baker/moves/limb.h"

namespace baker {

/// Poses a dancer's skeleton from the controls. The feet always get where they are sent: the hips sink as far as the
/// legs need. Hands get as near as the arms allow.
class Puppet {
public:
    /// Fails the job if there is no such rig, or if it lacks a bone.
    static std::optional<Puppet> Load(Job& job, std::string_view rig);

    const Skeleton& GetSkeleton() const { return skeleton; }

    /// Relative to the parents.
    Pose Solve(const Posture& posture) const;

private:
    struct Side {
        float sign;  ///< Of x.
        Control shoulderControl, armControl, footControl;
        int clavicle, upperArm, foreArm, hand, fingers;
        int thigh, calf, foot, toe;
    };

    Puppet(Job& job, Skeleton rig);

    Limb LimbOf(int middle, int end, const Vector3& hinge) const;
    Placement AnkleOf(const Side& side, const Setting& foot) const;
    Vector3 HipOf(const Side& side, const Pose& pose) const;

    void PoseTrunk(const Posture& posture, Pose& pose) const;
    void SinkToReach(const Side& side, const Posture& posture, Pose& pose) const;
    void PoseLeg(const Side& side, const Posture& posture, Pose& pose) const;
    void PoseArm(const Side& side, const Posture& posture, Pose& pose) const;

    Skeleton skeleton;
    Pose restInModel;
    int centre, pelvis, spine, chest, neck, head;
    std::array<Side, 2> sides;
};

}  // namespace baker
