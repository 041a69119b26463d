#pragma once

/// Root motion that turns on a circle while it rises along the circle's axis. Displacements are in the space of the
/// model at the start of the step.

#include "sinew/playback/animation.h"

namespace sinew {

/// The loop that leads from one placement to the other in that many seconds, or in one if that is not positive.
void ComputePeriodicLoop(const float* startPosition, const float* startOrientation, const float* endPosition,
                         const float* endOrientation, float seconds, sinew_periodic_loop& loop);

void ComputePeriodicLoopVector(const sinew_periodic_loop& loop, float seconds, float* displacement);

/// The rotation, as an axis times an angle.
void ComputePeriodicLoopLog(const sinew_periodic_loop& loop, float seconds, float* rotation);

void StepPeriodicLoop(const sinew_periodic_loop& loop, float seconds, float* position, float* orientation);

}  // namespace sinew
