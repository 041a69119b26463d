#pragma once

#include "baker/snw/scene.h"

namespace baker {

/// Lets a ponytail swing after the head that carries it: its tip is a weight on a spring that chases the place where
/// the head, and partly its own weight, would hold it. A skeleton without the bone `bjPonytail` is left alone.
class Swing {
public:
    explicit Swing(const Skeleton& skeleton);

    /// Turns the ponytail in `pose`, relative to the parents, for a frame `seconds` after the last one.
    void Follow(const Skeleton& skeleton, float seconds, Pose& pose);

private:
    int bone;
    bool started = false;
    Vector3 tip;
    Vector3 speed;
};

}  // namespace baker
