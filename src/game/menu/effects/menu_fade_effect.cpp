#include "game/menu/effects/menu_fade_effect.h"

#include "game/menu/menu_renderer.h"

namespace tavrolo {

void MenuFadeEffect::PlayForward(bool jump) {
    state = State::RunningForward;
    if (jump) Arrive(State::AtEnd);
}

void MenuFadeEffect::PlayBackward(bool jump) {
    state = State::RunningBackward;
    if (jump) Arrive(State::AtStart);
}

void MenuFadeEffect::Reset() {
    state = State::AtStart;
    progress = 0;
}

void MenuFadeEffect::Update(float dt) {
    if (state == State::AtStart || state == State::AtEnd) return;

    const bool forward = state == State::RunningForward;
    time += forward ? dt : -dt;
    if (duration <= 0 || (forward ? time >= duration : time <= 0)) {
        Arrive(forward ? State::AtEnd : State::AtStart);
    } else {
        progress = Ease(time / duration);
    }
}

void MenuFadeEffect::Arrive(State end) {
    state = end;
    time = end == State::AtEnd ? duration : 0;
    progress = Ease(end == State::AtEnd ? 1 : 0);
}

float MenuFadeEffect::Ease(float fraction) const {
    const float weight = easeOut + easeIn;
    if (weight == 0) return fraction;
    const float angle = fraction * kHalfPi;
    return (easeOut * std::sin(angle) + easeIn * (1 - std::cos(angle))) / weight + (1 - weight) * fraction;
}

void MenuFadeEffect::GetTransform(Matrix3x3& matrix) {
    matrix = matrix * MakeTranslationMatrix2D(LerpUVector2(startOffset, endOffset, progress).ToPixels()) *
             MakeScaleMatrix2D(Lerp(startScale, endScale, progress));
}

void MenuFadeEffect::PreDraw(MenuRenderer& renderer) {
    renderer.PushOpacity(Lerp(startAlpha, endAlpha, progress));
}

}  // namespace tavrolo
