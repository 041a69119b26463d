#pragma once

#include "baker/moves/move.h"
#include "baker/moves/puppet.h"

namespace baker {

/// Performs a routine, adding what nobody keys: the dip on each beat, and arms, chest and head that swing through
/// and settle. The clip is as long as the routine. A loop's last move leads back into its first.
Clip Animate(const Puppet& puppet, const Routine& routine, float secondsPerBeat, bool loops);

}  // namespace baker
