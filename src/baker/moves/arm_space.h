#pragma once

#include "baker/moves/controls.h"

/// An arm is authored by the place of its wrist, but kept as two angles and a reach from the shoulder: between keys
/// the hand then swings in an arc instead of cutting through the body. The angles are measured from a direction ahead
/// and a little outwards, which puts their one singular point behind the back, where no arm goes.
/// All is for a right arm, in the model at rest.
namespace baker {

/// Replaces the wrist's place (out, up, forward) in an authored setting.
Setting ToArmAngles(Setting authored);

/// In metres.
Vector3 WristOf(const Setting& arm);

/// The unit direction in which the elbow points.
Vector3 ElbowDirectionOf(const Setting& arm);

}  // namespace baker
