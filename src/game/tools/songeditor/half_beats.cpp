#include "game/tools/songeditor/half_beats.h"

#include <cmath>

namespace tavrolo::half_beats {
namespace {

/// The length of half a beat, or 0 when there is none to snap to.
float HalfBeat(float secondsPerBeat) {
    const float half = secondsPerBeat * 0.5f;
    return half > 0 && std::isfinite(half) ? half : 0;
}

}  // namespace

float SnapCursor(float time, float secondsPerBeat) {
    const float q = HalfBeat(secondsPerBeat);
    if (q == 0 || !std::isfinite(time)) return time;
    // How far the time lies past the half beat before it, in (0, q]; at most q, a time is its own remainder.
    float past = time;
    if (time > q) {
        past = std::fmod(time, q);
        if (past == 0) past = q;
    }
    return past >= q * 0.5f ? time + (q - past) : time - past;
}

float SnapEvent(float time, float secondsPerBeat) {
    const float q = HalfBeat(secondsPerBeat);
    if (q == 0 || !std::isfinite(time)) return time;
    const float up = time >= 0 ? (std::floor(time / q) + 1) * q : 0;
    const float down = up - q;
    return std::abs(up - time) < std::abs(time - down) ? up : down;
}

}  // namespace tavrolo::half_beats
