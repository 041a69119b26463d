#include "game/dance/gestures/rhythm_gestures.h"

namespace tavrolo {
namespace {

constexpr float kRestAfterPeak = 0.15f;
constexpr float kFirmPush = 0.6f;

}  // namespace

void RhythmWithoutGravityGesture::DetectPeak(float dt) {
    state.sinceLastPeak += dt;
    if (state.sinceLastPeak >= kRestAfterPeak) DetectChangeOfSide();
    Approach(state.qualityB, JudgeForm(), dt);
}

void RhythmWithoutGravityGesture::DetectChangeOfSide() {
    Vector3 swing = Newest().Swing();
    if (frame == Frame::Upright) swing = InputUtil::ToReferenceFrame(swing, Orientation(), false);

    const float push = swing[axis];
    if (!armed) {
        armed = std::abs(push) > kFirmPush;
    } else if (onPositiveSide ? push < 0 : push > 0) {
        onPositiveSide = !onPositiveSide;
        armed = false;
        changes = (changes + 1) % beatsPerPeak;
        if (changes == 0) AddPeak();
    }
}

float StraightVerticalGesture::JudgeForm() const {
    const float sideways = std::abs(InputUtil::ToReferenceFrame(Newest().acceleration, Orientation(), true).x);
    return ClampFloat(0, 1 - 2 * (sideways - 0.3f), 1);
}

float TopWaveGesture::JudgeForm() const {
    return ClampFloat(0, 1.7f - std::abs(Newest().acceleration.y), 1);
}

float TwistGesture::JudgeForm() const {
    return std::abs(Newest().Swing().y) > 1.2f ? 0 : std::abs(Orientation().y);
}

float WindshieldWipeGesture::JudgeForm() const {
    return NormalizedBeyond(Newest().activity.Xyz(), 0).x > 0.7f;
}

}  // namespace tavrolo
