#pragma once

#include "baker/markup/element.h"
#include "baker/snw/scene.h"

namespace baker {

/// Something that a bone does over and over: it spins, swings and slides. Angles are in degrees about `axis`.
struct Movement {
    int bone = 0;
    Vector3 axis = orvandel::kAxisY;
    float angle = 0;   ///< The middle of the swing.
    float swing = 0;   ///< To either side.
    float spins = 0;   ///< Whole turns in one loop.
    Vector3 slide;     ///< To either side.
    float cycles = 1;  ///< Swings and slides in one loop.
    float phase = 0;
};

Movement ReadMovement(Job& job, const Element& element);

/// Several movements of one bone add up, the earlier ones innermost.
Clip MakeLoop(const Skeleton& skeleton, std::span<const Movement> movements, float seconds);

}  // namespace baker
