#pragma once

#include "baker/score/manuscript.h"

namespace baker {

/// Lays a manuscript's patterns over its form and chords, which gives every note its time and pitch.
/// Mistakes fail the job.
Score Arrange(Job& job, const Manuscript& manuscript);

}  // namespace baker
