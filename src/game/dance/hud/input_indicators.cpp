#include "game/dance/hud/input_indicators.h"

#include "game/dance/hud/beat.h"
#include "game/dance/judging/controller_event.h"

namespace tavrolo {
namespace {

constexpr float kFlight = 150;
constexpr float kIconSize = 100;
constexpr float kGrowSeconds = 0.1f;
constexpr float kJudgedSize = 110;
constexpr float kJudgedGrowth = 40;
constexpr float kJudgedFadeSeconds = 1 / 3.0f;

constexpr UVector2 kDirections[] = {VPoint(-1, 0), VPoint(0, -1), VPoint(1, 0), VPoint(0, 1)};

constexpr int kRingSegments = 265;
constexpr float kRingThickness = 10;
constexpr float kRingFadeFrom = 0.375f;
constexpr float kRingAlpha = 0.25f;
constexpr float kUpcomingSize = 50;
constexpr float kRunningSize = 90;

/// Each input event from the first unfinished one, while `visit` returns true.
template <class Visit>
void ForEachInputEvent(Visit visit) {
    const Song& song = Song::Instance();
    for (int ahead = 0; const SongEvent* event = song.PeekEvent(ahead); ++ahead) {
        const auto* input = dynamic_cast<const InputEvent*>(event);
        if (input && !visit(*input)) return;
    }
}

UVector2 Square(float size) {
    return VPoint(size, size);
}

}  // namespace

InputIndicator::InputIndicator() : overlay(LoadPicture("actionOverlay.tga")) {}

void ControllerInputIndicator::Draw(MenuRenderer& renderer) {
    struct Coming {
        const InputEvent* step;
        int direction;
    };
    std::vector<Coming> coming;
    const float now = Song::Instance().GetInputClock();
    ForEachInputEvent([&](const InputEvent& event) {
        if (event.time - now >= kLookAheadSeconds) return false;
        const auto* step = dynamic_cast<const ControllerEvent*>(&event);
        if (step && step->GetInputType() != InputType::None)
            coming.push_back({step, DirectionOf(step->GetInputType())});
        return true;
    });

    // The latest first, so that the nearest lies on top.
    for (size_t i = coming.size(); i-- > 0;) {
        const float time = coming[i].step->time;
        const bool chord =
            (i > 0 && coming[i - 1].step->time == time) || (i + 1 < coming.size() && coming[i + 1].step->time == time);
        DrawStep(renderer, *coming[i].step, coming[i].direction, chord, now);
    }
}

void ControllerInputIndicator::DrawStep(MenuRenderer& renderer, const InputEvent& step, int direction, bool chord,
                                        float now) const {
    const float ahead = step.time - now;
    const float flight = 0.25f + 0.75f * MinFloat(1, 1 - ahead / kLookAheadSeconds);
    const UVector2 centre = GetSize() * 0.5f;
    const UVector2 way = kDirections[direction];
    const UVector2 icon = centre + way * (kFlight * flight);
    float opacity = ahead <= 0 ? 1 : MaxFloat(0, 1 - ahead / kLookAheadSeconds);
    float size = kIconSize + MaxFloat(0, kGrowSeconds - MaxFloat(0, ahead)) * kIconSize;

    const InputEvent::Result result = step.GetResult(player);
    if (result == InputEvent::Result::Open) {
        const float targetSize = kIconSize + kIconSize * ahead;
        DrawInRect(renderer, overlay.Get(), centre + way * kFlight,
                   (chord ? ColorF::kYellow : ColorF::kWhite).WithAlpha(opacity), Square(targetSize));
        DrawInRect(renderer, step.GetMainIcon(), icon,
                   (step.IsHolding(player) ? ColorF::kYellow : ColorF::kWhite).WithAlpha(opacity), Square(size));
        return;
    }

    const bool hit = result == InputEvent::Result::Hit;
    const float since = now - step.GetHitTime(player);
    opacity *= 1 - MinFloat(1, since / kJudgedFadeSeconds);
    size = hit ? kJudgedSize + kJudgedGrowth * since : size - kJudgedGrowth * since;
    DrawInRect(renderer, step.GetMainIcon(), icon, (hit ? ColorF::kGreen : ColorF::kRed).WithAlpha(opacity),
               Square(MaxFloat(0, size)));
}

GestureInputIndicator::GestureInputIndicator() : flash(LoadPicture("actionOverlay.tga")) {
    SetSize(VPoint(2 * kRadius, 2 * kRadius));
}

UVector2 GestureInputIndicator::RingPoint(float turn, float radius) {
    return VPoint(kRadius + radius * std::sin(kTwoPi * turn), kRadius + radius * std::cos(kTwoPi * turn));
}

void GestureInputIndicator::Update(float /*dt*/) {
    pulse = BeatPulse(Song::Instance());
}

void GestureInputIndicator::DrawRing(MenuRenderer& renderer) const {
    for (int i = 0; i < kRingSegments; ++i) {
        const float from = static_cast<float>(i) / kRingSegments;
        const float to = static_cast<float>(i + 1) / kRingSegments;
        const float fade = 1 - ClampFloat(0, (from - kRingFadeFrom) / kRingFadeFrom, 1);
        const float inner = kRadius - kRingThickness / 2, outer = kRadius + kRingThickness / 2;
        renderer.DrawQuad({RingPoint(from, outer), RingPoint(to, outer), RingPoint(to, inner), RingPoint(from, inner)},
                          ColorF::kBlack.WithAlpha(kRingAlpha * fade));
    }
}

void GestureInputIndicator::Draw(MenuRenderer& renderer) {
    DrawRing(renderer);
    const Song& song = Song::Instance();
    const float beat = song.GetSecondsPerBeat();
    if (beat <= 0) return;

    const float now = song.GetInputClock();
    ForEachInputEvent([&](const InputEvent& event) {
        const float ahead = event.time - now;
        if (ahead > kBeatsOnRing * beat) return false;
        if (event.time + MaxFloat(0, event.duration) + event.tail < now) return true;
        if (ahead > 0) {
            const int beats = TruncateToInt(ahead / beat) + 1;
            if (beats < kBeatsOnRing) {
                DrawInRect(renderer, event.GetMainIcon(), RingPoint(static_cast<float>(beats) / kBeatsOnRing),
                           ColorF::kWhite, Square(kUpcomingSize));
            }
            return true;
        }
        const float distance = DistanceToBeat(song);
        const float throb = BeatPulse(song);
        const UVector2 bottom = RingPoint(0);
        DrawInRect(renderer, event.GetMainIcon(), bottom, runningColor, Square(kRunningSize * throb));
        DrawInRect(renderer, flash.Get(), bottom, White(distance < 0.1f ? 1 - 10 * distance : 0),
                   Square(kRunningSize * throb));
        return true;
    });
}

void CoolnessBar::Update(float dt) {
    constexpr float kBlinkPeriod = 0.4f;
    constexpr float kLowBelow = 0.2f;
    blinkPhase = std::fmod(blinkPhase + dt, kBlinkPeriod);
    outlineColor = value < kLowBelow && blinkPhase > kBlinkPeriod / 2 ? ColorF::kRed : ColorF::kWhite;
}

void CoolnessBar::Draw(MenuRenderer& renderer) {
    // The palette's ink, so that an empty segment reads on a bright set.
    constexpr ColorF kEmptyCell(8, 13, 31, 160);
    const UVector2 size = GetSize();
    const UScalar width = size.x * (1.0f / kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float start = static_cast<float>(i) / kSegments;
        const ColorF color = kGaugeRed * (1 - start) + kGaugeLime * start;
        const URect segment{{width * static_cast<float>(i) + Vx(2), Vy(4)}, {width - Vx(2), size.y - Vy(4)}};
        renderer.DrawRect(segment, kEmptyCell);
        if (value > start) {
            const float filled = MinFloat(1, (value - start) * kSegments);
            renderer.DrawImage({segment.position, {segment.size.x * filled, segment.size.y}}, cell.Get(), color);
        }
        renderer.DrawRect(segment, outlineColor, MenuRenderer::Fill::Outline);
    }
}

}  // namespace tavrolo
