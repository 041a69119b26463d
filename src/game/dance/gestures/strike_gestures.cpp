#include "game/dance/gestures/strike_gestures.h"

#include <utility>

#include "game/dance/gestures/gesture_manager.h"

namespace tavrolo {

void ClapGesture::OnActivate() {
    PeakBasedGesture::OnActivate();
    lastSampleSeen = InputUtil::Instance().GetSampleNumber(GetDeviceIndex());
}

void ClapGesture::DetectPeak(float dt) {
    constexpr float kWildMotion = 5;

    const InputUtil& motion = InputUtil::Instance();
    const unsigned newest = motion.GetSampleNumber(GetDeviceIndex());
    const Vector3 impact = motion.GetMaxAbs(GetDeviceIndex(), newest - std::exchange(lastSampleSeen, newest));
    state.sinceLastPeak += dt;
    if (state.sinceLastPeak > kShortestPeakGap && impact.LengthSquared() > 1) AddPeak();

    // Flailing is forgiven as far as the song is fast.
    const float tempo = GestureManager::Instance().GetTempoFactor();
    Approach(state.qualityB, Newest().activity.w <= kWildMotion ? 1 : MinFloat(tempo, 1), dt);
}

void AssClapGesture::Update(float dt) {
    Approach(state.qualityA, Newest().gravity.z > 0.5f, dt);
    ClapGesture::Update(dt);
}

void AirGuitarGesture::DetectPeak(float dt) {
    constexpr float kDownStroke = 1;
    constexpr float kUpStroke = -0.5f;

    const float strum = Newest().Swing().Dot(NormalizedBeyond(Orientation(), 0));
    state.sinceLastPeak += dt;
    if (strummedDown) {
        strummedDown = !(strum < kUpStroke);
    } else if (strum > kDownStroke) {
        strummedDown = true;
        AddPeak();
    }

    const Vector4& activity = Newest().activity;
    Approach(state.qualityB, MaxFloat(activity.x, activity.y) >= activity.z, dt);
}

}  // namespace tavrolo
