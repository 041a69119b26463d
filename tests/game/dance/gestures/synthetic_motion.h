#pragma once

#include <cmath>
#include <string_view>

#include "game/dance/gestures/balance_board_util.h"
#include "game/dance/gestures/input_util.h"

namespace tavrolo::synthetic {

/// What both kinds of device feel at some moment.
struct Reading {
    MotionSample hand;
    BoardEntry board;
};

/// The reading at a time, counted in beats of the dancer's own tempo.
using Motion = Reading (*)(float beats);

inline Reading Hand(const Vector3& gravity, const Vector3& swing, const Vector3& activity, float jerk = 0) {
    return {{0, gravity + swing, {jerk, 0, 0}, gravity, {activity, activity.Length()}}};
}

inline float Wave(float cycles) {
    return 2 * std::sin(cycles * kTwoPi);
}

inline bool OnBeat(float beats) {
    return beats - std::floor(beats) < 0.1f;
}

inline Vector3 Circle(float cycles) {
    return {Wave(cycles), Wave(cycles + 0.25f), 0};
}

// clang-format off
inline Reading Still(float)        { return Hand(kAxisZ, {}, {}); }
inline Reading Sideways(float b)   { return Hand(kAxisY, kAxisX * Wave(b / 2), kAxisX); }
inline Reading Vertical(float b)   { return Hand(kAxisY, kAxisY * Wave(b / 2), kAxisY); }
inline Reading Twisting(float b)   { return Hand(kAxisY, kAxisZ * Wave(b / 2), kAxisZ); }
inline Reading Stroking(float b)   { return Hand(kAxisY, kAxisZ * Wave(b), {0, 0.7f, 0.7f}); }
inline Reading Strumming(float b)  { return Hand(kAxisY, kAxisY * Wave(b), kAxisY); }
inline Reading Clapping(float b)   { return Hand(kAxisY, kAxisX * Wave(b), kAxisX, OnBeat(b) ? 3 : 0); }
inline Reading LowClap(float b)    { return Hand(kAxisZ, kAxisX * Wave(b), kAxisX, OnBeat(b) ? 3 : 0); }
inline Reading LowCircle(float b)  { return Hand(kAxisZ, Circle(b), kAxisX); }
inline Reading MidCircle(float b)  { return Hand(kAxisY, Circle(b), kAxisX); }
inline Reading HighCircle(float b) { return Hand(-kAxisZ, Circle(b), kAxisX); }
inline Reading Swaying(float b)    { return Hand(kAxisY, kAxisY * Wave(b) * 0.1f, kAxisY * 0.1f); }
inline Reading Stamping(float b)   { return {.board = {.press = {OnBeat(b) ? 0.5f : 0}}}; }
inline Reading Leaning(float b)    { return {.board = {.balance = {Wave(b / 2), 0}}}; }
// clang-format on

/// A motion that each move's recognizer takes for that move; `Still` for one that none is known for.
inline Motion DanceOf(std::string_view move) {
    constexpr struct {
        std::string_view move;
        Motion motion;
    } kDances[] = {
        {"MiddleLeftRightGesture", Sideways},  {"BottomLeftRightGesture", Sideways},
        {"TopLeftRightGesture", Sideways},     {"ClapGesture", Clapping},
        {"AssClapGesture", LowClap},           {"PirouetteGesture", HighCircle},
        {"MiddleSpinGesture", MidCircle},      {"TopSpinGesture", HighCircle},
        {"BottomSpinGesture", LowCircle},      {"SwingDownGesture", Stroking},
        {"ConductGesture", Stroking},          {"BackForthGesture", Sideways},
        {"UpDownGesture", Vertical},           {"TopWaveGesture", Sideways},
        {"StraightVerticalGesture", Vertical}, {"AirGuitarGesture", Strumming},
        {"QuorvelGesture", Vertical},          {"TwistGesture", Twisting},
        {"WindshieldWipeGesture", Sideways},   {"AirGuitarGestureWbc", Stamping},
        {"TopWaveGestureWbc", Leaning},        {"TopSpinGestureWbc", Leaning},
        {"ClapGestureWbc", Stamping},
    };
    for (const auto& [name, motion] : kDances) {
        if (name == move) return motion;
    }
    return Still;
}

/// Feeds one frame of a motion to the device of a recognizer, and to the board.
inline void Feed(unsigned device, Motion motion, float beats) {
    const Reading reading = motion(beats);
    InputUtil::Instance().AddSample(device, reading.hand);
    InputUtil::Instance().SetOrientation(device, reading.hand.gravity, reading.hand.gravity);
    BalanceBoardUtil::Instance().AddEntry(reading.board);
}

}  // namespace tavrolo::synthetic
