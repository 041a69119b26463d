#pragma once

/// The two ways in which the editor puts times on the half-beat grid of a song. Both leave the time as it is when the
/// song has no usable beat (a length that is not above 0, or not finite).
namespace tavrolo::half_beats {

/// Where the mouse snaps to: the nearer half beat, the later one when halfway. Times before 0 snap to 0.
float SnapCursor(float time, float secondsPerBeat);

/// Where an event snaps to: the nearer half beat, the earlier one when halfway.
float SnapEvent(float time, float secondsPerBeat);

}  // namespace tavrolo::half_beats
