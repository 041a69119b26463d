#pragma once

#include <vector>

#include "baker/snw/scene.h"

namespace baker {

/// Lets the hair that hangs from the head swing after it: a ponytail, pigtails, twists. Each such bone has a weight on
/// a spring at its tip that chases the place where the head, and partly the hair's own weight, would hold it; the tip
/// is kept out of the head and off the shoulders. Bones that a skeleton lacks are left alone.
class Swing {
public:
    explicit Swing(const Skeleton& skeleton);

    /// Turns each hanging bone in `pose`, relative to the parents, for a frame `seconds` after the last one.
    void Follow(const Skeleton& skeleton, float seconds, Pose& pose);

    /// The bones that may swing, whether a skeleton has them or not.
    static std::vector<std::string_view> BoneNames();

private:
    struct Strand {
        int bone;
        /// From the bone to the tip, in the head's space, as it hangs at rest; in metres.
        Vector3 hang;
        float mostDegrees;
        Vector3 tip;
        Vector3 speed;
    };

    /// Moves the tip out of the head and the shoulders.
    void Keep(const Pose& world, Strand& strand) const;

    std::vector<Strand> strands;
    int head, clavicles[2], upperArms[2];
    bool started = false;
};

}  // namespace baker
