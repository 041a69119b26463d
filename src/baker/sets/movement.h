#pragma once

#include "baker/markup/element.h"
#include "baker/snw/scene.h"

namespace baker {

/// Something that a bone does over and over: it spins, swings and slides. Angles are in degrees about `axis`.
struct Movement {
    float seconds = 1;  ///< Of one loop.
    Vector3 axis = orvandel::kAxisY;
    float swing = 0;   ///< To either side.
    float spins = 0;   ///< Whole turns in one loop.
    Vector3 slide;     ///< To either side.
    float cycles = 1;  ///< Swings and slides in one loop.
    float phase = 0;
};

Movement ReadMovement(Job& job, const Element& element);

Clip MakeLoop(const Skeleton& skeleton, int bone, const Movement& movement);

}  // namespace baker
