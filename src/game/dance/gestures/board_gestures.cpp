#include "game/dance/gestures/board_gestures.h"

#include "game/dance/gestures/balance_board_util.h"

namespace tavrolo {

void PeakBasedGestureWbc::Update(float dt) {
    PeakBasedGesture::Update(dt);
    if (state.hasPeak) BalanceBoardUtil::Instance().CountPeak();
}

float BoardPressGesture::GetTimingTolerance() const {
    constexpr float kSecondsOfGrace = 3;
    return 1 - MinFloat(state.elapsed, kSecondsOfGrace) / kSecondsOfGrace;
}

void BoardPressGesture::OnActivate() {
    PeakBasedGesture::OnActivate();
    pressed = false;
    sinceChange = 0;
}

void BoardPressGesture::DetectPeak(float dt) {
    constexpr float kRiseEmphasis = 10;
    constexpr float kPressAbove = 0.2f;
    constexpr float kReleaseBelow = 0.1f;

    const BoardEntry& entry = BalanceBoardUtil::Instance().GetEntry();
    const float press = entry.press[0] + kRiseEmphasis * MaxFloat(entry.press[0] - entry.settledPress[0], 0);
    state.sinceLastPeak += dt;
    sinceChange += dt;
    if (sinceChange > kShortestPeakGap && (pressed ? press < kReleaseBelow : press > kPressAbove)) {
        pressed = !pressed;
        sinceChange = 0;
        if (pressed) AddPeak();
    }
}

void BoardSideGesture::DetectPeak(float dt) {
    constexpr float kFarEnough = 0.25f;

    const float lean = BalanceBoardUtil::Instance().GetEntry().balance.x;
    int& awaitedSide = state.phase;
    if (awaitedSide == 0) {
        awaitedSide = lean >= 0 ? 1 : -1;
        return;
    }

    state.sinceLastPeak += dt;
    if (lean * static_cast<float>(awaitedSide) > kFarEnough) {
        AddPeak();
        awaitedSide = -awaitedSide;
    }
}

}  // namespace tavrolo
