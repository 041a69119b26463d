#include "game/dance/hud/controller_dance_bar.h"

#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr float kHeight = 500;
constexpr float kScale = 0.85f;
constexpr float kBeatFlashSeconds = 0.5f;
constexpr float kStarFramesPerSecond = 6;
constexpr float kStarFramesLit = 3;

}  // namespace

ControllerDanceBar::Pictures::Pictures() {
    const auto load = [](const String& name) { return LoadPicture("ControllerDanceBar/" + name + ".tga"); };
    background = load("Background");
    backgroundGold = load("Background_gold");
    backgroundBonus = load("Background_bonus");
    foreground = load("Foreground");
    foregroundGold = load("Foreground_gold");
    meter = load("performance");
    meterGold = load("performance_gold");
    laneBody = load("eventlane_main");
    laneEnd = load("eventlane_end");
    holdOverlay = load("holdoverlay");
    sparkle = load("sparkling");
    sparklePerfect = load("sparkling_perfect");
    ringBackground = load("ring_background");
    ring = load("ring");
    for (size_t i = 0; i < badges.size(); ++i) {
        badges[i] = LoadPicture(String::CreateFormatted("ScoreDisplay/multiplier%zu_xbox.TGA", i + 2));
    }
    for (size_t i = 0; i < stars.size(); ++i) stars[i] = load(String::CreateFormatted("stars%zu", i + 1));
}

ControllerDanceBar::ControllerDanceBar() {
    SetSize(PPoint(pictures.background->GetSize().x, kHeight));
    SetScale({kScale, kScale});
}

void ControllerDanceBar::Serialize(Serializer& serializer) {
    DanceBar::Serialize(serializer);
    for (int lane = 0; lane < kLaneCount; ++lane) {
        SerializeInGroup(serializer, String::CreateFormatted("StartPos%i", lane), lanes[lane].start);
        SerializeInGroup(serializer, String::CreateFormatted("EndPos%i", lane), lanes[lane].end);
    }
    SerializeInGroup(serializer, "IconSize", iconSize);
    SerializeInGroup(serializer, "PerformanceBarCenter", meterCentre);
}

void ControllerDanceBar::ResetEffects() {
    DanceBar::ResetEffects();
    animation = {};
}

UVector2 ControllerDanceBar::LanePosition(float progress, int lane) const {
    const auto& [start, end] = lanes[ClampInt(lane, 0, kLaneCount - 1)];
    return start + (end - start) * progress;
}

void ControllerDanceBar::Update(float dt) {
    animation.time += dt;
    animation.badge.Update(dt, multiplier, bonusActive);
}

void ControllerDanceBar::Draw(MenuRenderer& renderer) {
    DrawMeter(renderer);
    DrawBadge(renderer);
    // Once the gold has fully come up, the plain layer and the gold one over it are one picture.
    if (bonusActive && animation.badge.goldGlow >= 1) {
        DrawLayer(renderer, pictures.backgroundBonus);
    } else {
        DrawLayer(renderer, pictures.background);
        if (bonusActive) DrawLayer(renderer, pictures.backgroundGold, animation.badge.goldGlow);
    }
    DrawBeatFlash(renderer, pictures.ringBackground);
    DrawSteps(renderer);
    DrawLayer(renderer, pictures.foreground);
    if (bonusActive) {
        DrawLayer(renderer, pictures.foregroundGold, animation.badge.goldGlow);
        DrawStars(renderer);
    }
    DrawBeatFlash(renderer, pictures.ring);
}

void ControllerDanceBar::DrawLayer(MenuRenderer& renderer, const Ref<Texture>& picture, float opacity) const {
    const UVector2 origin(Px(0), GetSize().y - Py(pictures.background->GetSize().y));
    renderer.DrawTexture(origin, picture.Get(), White(opacity));
}

void ControllerDanceBar::DrawMeter(MenuRenderer& renderer) const {
    const UVector2 topLeft = meterCentre - GetTextureSize(pictures.meter.Get()) * 0.5f;
    const float opacity = bonusActive ? std::sin(3 * kPi * animation.time) * 0.15f + 0.85f : 1;
    // The edge of the fill swings like a pendulum, from a point above the picture.
    const Wedge filled{0.3f, Lerp(0.3f, 0.7f, bonusPower), bonusPower, 0};
    DrawWedge(renderer, bonusActive ? *pictures.meterGold : *pictures.meter, topLeft, White(opacity), filled);
}

void ControllerDanceBar::DrawBadge(MenuRenderer& renderer) const {
    if (multiplier < 1 || multiplier > std::ssize(pictures.badges)) return;
    const float towardsStage = pictures.meter->GetSize().x / (side == Side::Left ? 2 : -2);
    DrawCentered(renderer, pictures.badges[multiplier - 1].Get(), meterCentre + PPoint(towardsStage, 0),
                 White(animation.badge.alpha), animation.badge.scale);
}

void ControllerDanceBar::DrawBeatFlash(MenuRenderer& renderer, const Ref<Texture>& picture) const {
    const Song& song = Song::Instance();
    if (song.GetSecondsPerBeat() <= 0) return;
    const float sinceBeat = std::fmod(song.GetEventClock(), song.GetSecondsPerBeat());
    const ColorF color = White(ClampFloat(0, 1 - sinceBeat / kBeatFlashSeconds, 1));
    for (int lane = 0; lane < kLaneCount; ++lane) DrawCentered(renderer, picture.Get(), LanePosition(1, lane), color);
}

void ControllerDanceBar::DrawStars(MenuRenderer& renderer) const {
    const auto& stars = pictures.stars;
    const float spot = std::fmod(kStarFramesPerSecond * animation.time, static_cast<float>(stars.size()));
    for (size_t frame = 0; frame < stars.size(); ++frame) {
        const float distance = spot - (static_cast<float>(frame) + 0.5f);
        if (std::abs(distance) >= kStarFramesLit / 2) continue;
        DrawLayer(renderer, stars[frame], animation.badge.goldGlow * std::cos(distance / kStarFramesLit * kPi));
    }
}

}  // namespace tavrolo
