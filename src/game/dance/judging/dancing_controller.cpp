#include "game/dance/judging/dancing_controller.h"

#include "engine/input/input_controller.h"
#include "game/dance/hud/dance_bar.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/score_display.h"
#include "game/menu/effects/menu_fade_effect.h"
#include "game/menu/layout/unit_converter.h"
#include "game/menu/menu_manager.h"
#include "game/services/audio/audio_player.h"
#include "game/services/input/game_action.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr float kGaugeSpeed = 0.1f;  // Of its whole length, per second.
constexpr float kSmallestDifficultyFactor = 0.05f;
constexpr int kFewestEventsToMeasure = 3;
constexpr float kSlidePixels = 50;
constexpr float kMessagePercentDown = 25;
// The score, the judgement and the bar of steps are laid out for this many lines: a shorter screen shrinks the column.
constexpr float kColumnLines = 768;

float MoveTowards(float value, float target, float step) {
    return ClampFloat(value - step, target, value + step);
}

const String& GetDancerName(int player) {
    GameData& data = GameData::Instance();
    const bool career = GameLogic::Instance().IsCareerMode();
    return (career ? data.GetCurrentCareerRecord().customization : data.GetCustomizationOptions(player)).GetName();
}

String Numbered(const char* name, int player) {
    return String::CreateFormatted("%s%i", name, player);
}

}  // namespace

DancingController::DancingController(int player, int device, const DancingSettings& settings)
    : player(player), device(device), settings(settings) {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    Menu& menu = *Hud::Instance().GetMenu();

    // A column down the player's side of the screen: the score at its head and the bar at its foot.
    const Align corner = IsOnRight() ? Align::TopRight : Align::TopLeft;
    container = menu.Add();
    const float fit = MinFloat(1, UnitConverter::Instance().GetScreenSize().y / kColumnLines);
    container->Place({Px(0), Py(0), Px(0), {100 / fit, Unit::ParentY}}, corner, corner);
    container->SetScale({fit, fit});

    scoreDisplay = menu.Add<ScoreDisplay>(Numbered("ScoreDisplay", player), container);
    scoreDisplay->Place(scoreDisplay->GetArea(), Align::Top, Align::Top);
    scoreDisplay->name = GetDancerName(player);
    slides.push_back(AddSlideIn(*scoreDisplay, -kSlidePixels));

    message = menu.Add<DanceBarMessage>(Numbered("DanceBarMessage", player), container);
    message->Place(message->GetArea(), Align::Center, Align::Top);
    SetMessagePosition(kMessagePercentDown);
    SetHudVisible(false);
}

DanceBar* DancingController::CreateDanceBar(std::string_view className, const char* name) {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    auto* bar = dynamic_cast<DanceBar*>(Hud::Instance().GetMenu()->CreateItem(className, container));
    if (!bar) return nullptr;
    bar->SetName(Numbered(name, player));
    SetDanceBar(*bar);
    return bar;
}

void DancingController::SetDanceBar(DanceBar& bar) {
    danceBar = &bar;
    bar.player = player;
    bar.side = IsOnRight() ? DanceBar::Side::Right : DanceBar::Side::Left;
    bar.settings = &settings;
    bar.Place(bar.GetArea(), Align::Bottom, Align::Bottom);
    bar.SetVisible(false);
    slides.push_back(AddSlideIn(bar, 0));

    container->SetSize({bar.GetSize().x * bar.GetScale().x, container->GetSize().y});
    // Adding them again puts them in front of the bar.
    container->AddChild(*scoreDisplay);
    container->AddChild(*message);
    PushHud();
}

MenuFadeEffect* DancingController::AddSlideIn(MenuItem& item, float fromY) const {
    auto* fade = item.AddEffect<MenuFadeEffect>();
    fade->duration = 0.5f;
    fade->easeOut = 1;
    fade->startAlpha = 0;
    fade->startScale = {0.9f, 0.9f};
    fade->startOffset = PPoint(IsOnRight() ? kSlidePixels : -kSlidePixels, fromY);
    return fade;
}

void DancingController::SetMessagePosition(float percentDown) {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    message->SetPosition({Px(0), {percentDown, Unit::ParentY}});
}

void DancingController::SetHudVisible(bool visible) {
    if (danceBar) danceBar->SetVisible(visible);
    scoreDisplay->SetVisible(visible);
    message->SetVisible(visible);
}

void DancingController::Reset() {
    tally = {};
    if (danceBar) danceBar->ResetEffects();
    scoreDisplay->ResetEffects();
    message->ResetEffects();
    for (MenuFadeEffect* slide : slides) slide->PlayBackward(true);
    SetHudVisible(false);
    PushHud();
}

void DancingController::Start() {
    MeasureDifficulty();
    for (MenuFadeEffect* slide : slides) slide->PlayForward();
    SetHudVisible(true);
}

void DancingController::Stop() {
    for (MenuFadeEffect* slide : slides) slide->PlayBackward();
    ShowMessage(DanceBarMessage::Kind::None);
}

void DancingController::MeasureDifficulty() {
    const std::vector<SongEvent*>& events = Song::Instance().GetEvents();
    if (std::ssize(events) < kFewestEventsToMeasure) return;
    const float densest = settings.minAverageEventDuration;
    const float sparsest = settings.maxAverageEventDuration;
    const float spacing = (events.back()->time - events.front()->time) / static_cast<float>(events.size());
    difficulty =
        sparsest > densest ? 1 - (ClampFloat(densest, spacing, sparsest) - densest) / (sparsest - densest) : 0.5f;
}

float DancingController::GetDifficultyFactor() const {
    return MaxFloat(1 - 2 * (difficulty - 0.5f) * settings.difficultyAdjustment, kSmallestDifficultyFactor);
}

void DancingController::Update(float dt) {
    const bool wasFull = tally.shownBonusPower >= 1;
    tally.shownPerformance = MoveTowards(tally.shownPerformance, tally.performance, kGaugeSpeed * dt);
    tally.shownBonusPower = MoveTowards(tally.shownBonusPower, tally.bonusPower, kGaugeSpeed * dt);

    if (tally.bonusActive) {
        tally.bonusActive = tally.shownBonusPower > 0;
    } else {
        UpdateLevel();
        if (!wasFull && tally.shownBonusPower >= 1) PlaySound("DanceState/sfx/announce_bonus", true);
    }
    PushHud();
}

void DancingController::UpdateLevel() {
    for (int level = 0; level < DancingSettings::kBonusLevelCount; ++level) {
        if (settings.thresholds[level] < tally.shownBonusPower) tally.level = level;
    }
}

void DancingController::PushHud() {
    scoreDisplay->SetScore(TruncateToInt(tally.score));
    scoreDisplay->performance = tally.shownPerformance;
    if (!danceBar) return;
    danceBar->bonusPower = tally.shownBonusPower;
    danceBar->bonusActive = tally.bonusActive;
    danceBar->performance = tally.shownPerformance;
    danceBar->multiplier = tally.level;
}

bool DancingController::HandleBonusInput() {
    if (GameSettings::Instance().IsPaused() || tally.bonusPower <= 0) return false;
    if (InputController::Instance().GetValue(GameAction::kActivateBonus, device) != 0) SetBonusActive(true);
    return false;
}

void DancingController::SetBonusActive(bool active) {
    if (active == tally.bonusActive || (active && tally.bonusPower < settings.thresholds[1])) return;
    tally.bonusActive = active;
    if (!active) return;
    PlaySound("DanceState/sfx/activate_bonus", true);
    ShowMessage(DanceBarMessage::Kind::Bonus);
}

void DancingController::PlaySound(String group, bool sided) const {
    if (sided && GameLogic::Instance().GetPlayersInRound() > 1) group += IsOnRight() ? "_right" : "_left";
    AudioPlayer::Instance().PlayRandomSoundOfGroup(group, true, true);
}

void DancingController::AddScore(float points) {
    tally.score += tally.bonusActive ? points * settings.multipliers[tally.level] : points;
}

void DancingController::EarnBonus(float amount) {
    if (!tally.bonusActive) AddBonus(amount);
}

void DancingController::AddHits(int count) {
    // The first of them only ends a run of misses.
    tally.combo = tally.combo >= 0 ? tally.combo + count : (count > 1 ? 1 : 0);
}

void DancingController::AddMiss() {
    tally.combo = tally.combo > 0 ? 0 : tally.combo - 1;
}

}  // namespace tavrolo
