#pragma once

#include <cstdint>

namespace sinew {

/// Finds the line that at least one point of three floats lies nearest to. With `fitExtent` the points lie along
/// offset + scale * c for c from 0 to 1; without it, `scale` is the line's unit direction and `offset` is zero.
void FitPointsToLine(int32_t count, const float* points, float* offset, float* scale, bool fitExtent);

}  // namespace sinew
