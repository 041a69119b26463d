#pragma once

#include "sinew/texture/ripple/plane.h"

/// The four-level transform of the Ripple codec: the 9/7 wavelet in fixed point, and sums and differences of pairs
/// where a line is too short for that. Each pass there and back may be off by one.
namespace sinew::ripple {

void ForwardTransform(Plane& plane);
void InverseTransform(Plane& plane);

}  // namespace sinew::ripple
