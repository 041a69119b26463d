#include "game/dance/hud/gesture_hud.h"

#include "game/dance/hud/hud.h"
#include "game/menu/menu.h"

namespace tavrolo {
namespace {

constexpr UVector2 kIndicatorSize = VPoint(50, 50);

int IndexOfChild(const MenuItem& parent, const MenuItem* child) {
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        if (parent.GetChild(i) == child) return i;
    }
    return -1;
}

}  // namespace

SpeedIndicator::SpeedIndicator()
    : empty(LoadPicture("arrow_empty.tga")), up(LoadPicture("arrow_up.tga")), down(LoadPicture("arrow_down.tga")) {
    SetSize(kIndicatorSize);
}

void SpeedIndicator::Update(float dt) {
    constexpr float kBlinkSeconds = 0.25f;
    blinkTime += dt;
    if (blinkTime > kBlinkSeconds) {
        blinkTime -= kBlinkSeconds;
        blinkOn = !blinkOn;
    }
}

void SpeedIndicator::Draw(MenuRenderer& renderer) {
    constexpr float kStill = 0.05f;
    if (std::abs(speed) < kStill) return;
    const ColorF color = White(blinkOn ? 1 : 0.5f);
    renderer.DrawImage(GetLocalArea(), empty.Get(), color);
    renderer.DrawImage(GetLocalArea(), (speed > 0 ? up : down).Get(), color);
}

GestureHud::GestureHud()
    : track(LoadPicture("meter_track.tga")), bar(LoadPicture("meter_fill.tga")), glow(LoadPicture("meter_glow.tga")) {}

void GestureHud::OnAddedToMenu(Menu& menu) {
    if (&menu != Hud::Instance().GetMenu() || upper || lower) return;
    const auto make = [&](Align align, Align anchor) {
        auto* indicator = dynamic_cast<SpeedIndicator*>(menu.CreateItem("SpeedIndicator", this));
        if (!indicator) return indicator;
        indicator->SetAlign(align);
        indicator->SetAnchor(anchor);
        indicator->SetSize(kIndicatorSize);
        return indicator;
    };
    upper = make(Align::Bottom, Align::Top);
    lower = make(Align::Top, Align::Bottom);
}

GestureHud::GestureHud(const GestureHud& other)
    : HudItem(other), level(other.level), speed(other.speed), track(other.track), bar(other.bar), glow(other.glow) {
    const auto copyOf = [&](const SpeedIndicator* original) {
        const int index = IndexOfChild(other, original);
        return index < 0 ? nullptr : dynamic_cast<SpeedIndicator*>(GetChild(index));
    };
    upper = copyOf(other.upper);
    lower = copyOf(other.lower);
}

void GestureHud::SetSpeed(float value) {
    constexpr float kDeadZone = 0.15f;
    speed = value;
    const float faster = value > kDeadZone ? value : 0;
    const float slower = value < -kDeadZone ? value : 0;
    if (upper) upper->speed = faster;
    if (lower) lower->speed = slower;
}

void GestureHud::Draw(MenuRenderer& renderer) {
    renderer.DrawImage(GetLocalArea(), track.Get());

    const ColorF color = kGaugeRed * level + kGaugeLime * (1 - level);
    const float d = 2 * (level - 0.5f);
    const float left = d <= 0 ? 40 + 40 * d : 60;
    const float right = d <= 0 ? 40 : 60 + 40 * d;
    if (right <= left) return;
    const auto local = [](float x, float y, float width, float height) {
        return URect{{{x, Unit::LocalX}, {y, Unit::LocalY}}, {{width, Unit::LocalX}, {height, Unit::LocalY}}};
    };
    // The halo reaches a little beyond the bar on every side.
    constexpr float kHaloX = 4, kHaloY = 14, kHaloAlpha = 0.55f;
    renderer.DrawImage(local(left - kHaloX, 20 - kHaloY, right - left + 2 * kHaloX, 60 + 2 * kHaloY), glow.Get(),
                       color.WithAlpha(kHaloAlpha));
    renderer.DrawImage(local(left, 20, right - left, 60), bar.Get(), color);
}

}  // namespace tavrolo
