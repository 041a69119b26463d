// The half of `ControllerDanceBar` that draws the steps.

#include "game/dance/hud/controller_dance_bar.h"
#include "game/dance/judging/dancing_settings.h"
#include "game/dance/judging/input_event.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr float kLookAheadSeconds = 2;
// These three are parts of the way down a lane.
constexpr float kFarthestProgress = 5;
constexpr float kFadeInStretch = 0.1f;
constexpr float kGrowStretch = 0.2f;
constexpr float kTravellingScale = 0.75f;

constexpr float kMissFadeSeconds = 0.5f;
constexpr float kShortestHoldWithOverlay = 0.2f;
constexpr float kOverlayRadiansPerSecond = -3;
constexpr float kOverlayStartAngles[] = {0, kPi / 3};

float Progress(float secondsAhead) {
    return ClampFloat(0, 1 - secondsAhead / kLookAheadSeconds, kFarthestProgress);
}

float HoldLength(const InputEvent& step) {
    return step.IsHold() ? step.duration : 0;
}

float HitEnvelope(float sinceHit, const DancingSettings::HitAnimation& times) {
    if (sinceHit >= times.t3) return 0;
    if (sinceHit > times.t2) return (times.t3 - sinceHit) / (times.t3 - times.t2);
    return times.t1 > 0 ? ClampFloat(0, sinceHit / times.t1, 1) : 1;
}

}  // namespace

ControllerDanceBar::Pose ControllerDanceBar::PoseOf(const InputEvent& step, float secondsAhead) const {
    // A hold waits in its ring until it is over.
    const float length = HoldLength(step);
    if (length > 0 && secondsAhead < 0) secondsAhead = MinFloat(secondsAhead + length, 0);

    const float progress = Progress(secondsAhead);
    return {LanePosition(progress, step.track), MinFloat(progress / kFadeInStretch, 1),
            Lerp(1.0f, kTravellingScale, MinFloat(std::abs(progress - 1) / kGrowStretch, 1))};
}

void ControllerDanceBar::DrawSteps(MenuRenderer& renderer) const {
    const Song& song = Song::Instance();
    const float now = song.GetInputClock();
    for (const SongEvent* event : song.GetEvents()) {
        if (event->time - now > kLookAheadSeconds) break;
        const auto* step = dynamic_cast<const InputEvent*>(event);
        if (!step) continue;
        switch (step->GetResult(player)) {
        case InputEvent::Result::Open: DrawOpenStep(renderer, *step, now); break;
        case InputEvent::Result::Hit: DrawHitStep(renderer, *step, now); break;
        case InputEvent::Result::Miss: DrawMissedStep(renderer, *step, now); break;
        }
    }
}

void ControllerDanceBar::DrawOpenStep(MenuRenderer& renderer, const InputEvent& step, float now) const {
    const float secondsAhead = step.time - now;
    if (HoldLength(step) > 0) DrawHoldBody(renderer, step, secondsAhead);
    if (step.IsHolding(player)) DrawHoldOverlay(renderer, step, secondsAhead, 1);
    const Pose pose = PoseOf(step, secondsAhead);
    DrawCentered(renderer, step.GetMainIcon(), pose.position, White(pose.opacity), pose.scale);
}

void ControllerDanceBar::DrawHitStep(MenuRenderer& renderer, const InputEvent& step, float now) const {
    if (!settings) return;
    const bool perfect = step.IsPerfect(player);
    const DancingSettings::HitAnimation& times = perfect ? settings->perfectAnimation : settings->goodAnimation;
    const float sinceHit = now - step.GetHitTime(player);
    const float remaining = HitEnvelope(sinceHit, {0, times.t2, times.t3});
    if (remaining <= 0) return;

    // A tap stays where it was hit, which shows the player whether it was early or late.
    const bool hold = HoldLength(step) > 0;
    const Pose pose = PoseOf(step, hold ? 0 : step.time - step.GetHitTime(player));
    if (hold) {
        DrawHoldOverlay(renderer, step, 0, remaining);
    } else {
        const float anyAngle = step.time + static_cast<float>(step.track);
        DrawRotated(renderer, (perfect ? pictures.sparklePerfect : pictures.sparkle).Get(), pose.position,
                    White(HitEnvelope(sinceHit, times) * pose.opacity), anyAngle, pose.scale * (sinceHit + 1));
    }
    DrawCentered(renderer, step.GetMainIcon(), pose.position, White(remaining * pose.opacity), pose.scale);
}

void ControllerDanceBar::DrawMissedStep(MenuRenderer& renderer, const InputEvent& step, float now) const {
    const float remaining = 1 - (now - step.GetHitTime(player)) / kMissFadeSeconds;
    if (remaining <= 0) return;
    if (step.IsHolding(player)) DrawHoldOverlay(renderer, step, step.time - now, remaining);
    const Pose pose = PoseOf(step, step.time - now);
    DrawCentered(renderer, step.GetIcon(), pose.position, White(remaining * pose.opacity), pose.scale);
}

void ControllerDanceBar::DrawHoldBody(MenuRenderer& renderer, const InputEvent& step, float secondsAhead) const {
    const UVector2 head = LanePosition(Progress(MaxFloat(secondsAhead, 0)), step.track);
    const UVector2 tail = LanePosition(Progress(MaxFloat(secondsAhead + step.duration, 0)), step.track);
    const ColorF color = White(std::sin(4 * animation.time) * 0.15f + 0.85f);

    const float bodyWidth = pictures.laneBody->GetSize().x;
    renderer.DrawImage({tail.x - Px(bodyWidth / 2), tail.y, Px(bodyWidth), head.y - tail.y}, pictures.laneBody.Get(),
                       color);
    const Vector2 endSize = pictures.laneEnd->GetSize();
    renderer.DrawTexture(tail - PPoint(endSize.x / 2, endSize.y), pictures.laneEnd.Get(), color);
}

void ControllerDanceBar::DrawHoldOverlay(MenuRenderer& renderer, const InputEvent& step, float secondsAhead,
                                         float opacity) const {
    if (HoldLength(step) <= kShortestHoldWithOverlay || secondsAhead > 0) return;
    const Pose pose = PoseOf(step, secondsAhead);
    for (const float startAngle : kOverlayStartAngles) {
        DrawRotated(renderer, pictures.holdOverlay.Get(), pose.position, White(opacity * pose.opacity),
                    startAngle + kOverlayRadiansPerSecond * animation.time);
    }
}

}  // namespace tavrolo
