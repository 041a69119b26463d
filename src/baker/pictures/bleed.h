#pragma once

#include "engine/data/image/image.h"

namespace baker {

/// Gives each invisible pixel the colour of a near visible one. Filtering mixes those colours in, and black ones would
/// leave a dark fringe.
void BleedColors(orvandel::Image& image);

}  // namespace baker
