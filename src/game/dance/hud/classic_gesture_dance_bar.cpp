#include "game/dance/hud/classic_gesture_dance_bar.h"

#include "game/dance/hud/beat.h"
#include "game/dance/judging/input_event.h"

namespace tavrolo {
namespace {

constexpr float kScale = 0.7f;
/// From straight down, where the fan starts, and how far each of its slices reaches.
constexpr float kFanStart = 0.3f * kPi;
constexpr float kFanStep = kPi / 18;
constexpr float kPointerSwing = DegreesToRadians(55);
constexpr float kIconScale = 0.5f;
constexpr float kTravellingSize = 0.75f;
constexpr float kFadeInSeconds = 0.5f;

}  // namespace

ClassicGestureDanceBar::ClassicGestureDanceBar()
    : shadow(Load("shadow")),
      lane(Load("outlineLane")),
      background(Load("Background")),
      fan(Load("PerformanceBar")),
      pointerBlue(Load("PointerBlue")),
      pointerWhite(Load("PointerWhite")),
      pointerRed(Load("PointerRed")),
      outlineGlow(Load("OutlineGlow")) {
    SetSize(GetTextureSize(lane.Get()));
    SetScale({kScale, kScale});
}

Ref<Texture> ClassicGestureDanceBar::Load(const char* name) {
    return LoadPicture(String("GestureDanceBar/") + name + ".tga");
}

UVector2 ClassicGestureDanceBar::GetLaneTop() const {
    return {GetSize().x * 0.5f, Px(0)};
}

UVector2 ClassicGestureDanceBar::GetDialCentre() const {
    const UVector2 size = GetSize();
    return {size.x * 0.5f, size.y - size.x * 0.5f};
}

void ClassicGestureDanceBar::Update(float dt) {
    FollowFeedback(dt, shownFeedback, shownFeedbackHold);
}

void ClassicGestureDanceBar::Draw(MenuRenderer& renderer) {
    const UVector2 laneTop = GetLaneTop(), dial = GetDialCentre();
    renderer.DrawTexture({}, shadow.Get(), color);
    renderer.DrawTexture({}, lane.Get(), color);
    DrawCentered(renderer, background.Get(), dial, ColorF::kWhite);
    DrawFan(renderer, dial);
    DrawCentered(renderer, outlineGlow.Get(), dial, ColorF::kWhite);
    DrawPointer(renderer, dial);
    DrawMoves(renderer, laneTop, dial);
}

void ClassicGestureDanceBar::DrawFan(MenuRenderer& renderer, const UVector2& dial) const {
    const float end = MinFloat(kFanStart + 0.7f * kPi * bonusPower, kPi);
    const float radius = fan->GetSize().x / 2;
    const auto rim = [&](float angle, float side) {
        return dial + PPoint(side * radius * std::sin(angle), radius * std::cos(angle));
    };
    const auto place = [](float angle, float side) {
        return Vector2(0.5f + 0.5f * side * std::sin(angle), 0.5f + 0.5f * std::cos(angle));
    };
    for (float from = kFanStart; from < end; from += kFanStep) {
        const float to = MinFloat(from + kFanStep, end);
        for (const float side : {1.0f, -1.0f}) {
            renderer.DrawTexturedTriangle({rim(from, side), rim(to, side), dial}, fan.Get(), ColorF::kWhite,
                                          {place(from, side), place(to, side), Vector2(0.5f, 0.5f)});
        }
    }
}

void ClassicGestureDanceBar::DrawPointer(MenuRenderer& renderer, const UVector2& dial) const {
    const float angle = shownFeedback * kPointerSwing;
    DrawRotated(renderer, pointerWhite.Get(), dial, ColorF::kWhite, angle);
    if (shownFeedback > 0) {
        DrawRotated(renderer, pointerBlue.Get(), dial, White(shownFeedback), angle);
    } else {
        DrawRotated(renderer, pointerRed.Get(), dial, White(-shownFeedback), angle);
    }
}

void ClassicGestureDanceBar::DrawMoves(MenuRenderer& renderer, const UVector2& laneTop, const UVector2& dial) const {
    const Song& song = Song::Instance();
    const float now = song.GetEventClock();
    const float halfBeat = song.GetSecondsPerBeat() / 2;
    const float pulse = BeatPulse(song);
    for (const SongEvent* event : song.GetEvents()) {
        const auto* move = dynamic_cast<const InputEvent*>(event);
        if (!move) continue;
        const float ahead = move->time - now;
        if (ahead > kLookAheadSeconds) break;
        if (ahead <= 0) {
            DrawCentered(renderer, move->GetMainIcon(), dial, feedbackColor, kIconScale * pulse);
            continue;
        }
        const UVector2 position = laneTop + (dial - laneTop) * (1 - ahead / kLookAheadSeconds);
        const float opacity = ahead > kLookAheadSeconds - kFadeInSeconds ? 2 * (kLookAheadSeconds - ahead) : 1;
        const float size = ahead < halfBeat ? pulse + (kTravellingSize - pulse) * ahead / halfBeat : kTravellingSize;
        DrawCentered(renderer, move->GetMainIcon(), position, White(opacity), kIconScale * size);
    }
}

}  // namespace tavrolo
