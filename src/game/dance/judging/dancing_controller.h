#pragma once

#include "engine/foundation/non_copyable.h"
#include "game/dance/hud/dance_bar_message.h"
#include "game/dance/judging/dancing_settings.h"
#include "game/services/song/input_event_listener.h"

namespace tavrolo {

class DanceBar;
class MenuFadeEffect;
class ScoreDisplay;

/// One player's scorer. It keeps the score, the performance, the combo and the bonus, and feeds the player's HUD items;
/// a subclass decides what the player's dancing is worth.
///
/// The bonus multiplies the score. It can be switched on once enough power is stored, keeps the level that it had then,
/// and runs until the power has drained.
///
/// The items belong to the HUD's menu, which must be loaded first. The dance state owns the controller and the
/// settings, adds the controller to the `Song`'s listeners, and calls `Start`, `Update` for each frame, and `Stop`.
class DancingController : public InputEventListener, NonCopyable {
public:
    void OnInputEvent(const InputEventMessage& /*message*/) override {}

    /// Makes the pictures of the judgement words, unless they exist. For the main thread, before the dance.
    void GetMessageTextureGenerator() { message->AcquireTextureGenerator(); }

    /// A new controller needs none.
    virtual void Reset();
    virtual void Start();
    virtual void Stop();
    virtual void Update(float dt);
    /// When the music has been danced to its end.
    virtual void OnSongEnd() {}

    /// Switching the bonus on leaves the input to the others, so the answer is always false.
    bool HandleBonusInput();
    /// Switching on is refused without enough power.
    void SetBonusActive(bool active);

    int GetPlayer() const { return player; }
    float GetScore() const { return tally.score; }
    /// These two run from 0 to 1. The HUD lags behind them.
    float GetPerformance() const { return tally.performance; }
    float GetBonusPower() const { return tally.bonusPower; }
    bool IsBonusActive() const { return tally.bonusActive; }
    /// Hits in a row, perfect ones counting twice; negative for misses in a row.
    int GetCombo() const { return tally.combo; }
    void SetCombo(int combo) { tally.combo = combo; }
    /// From 0 for the sparsest song to 1 for the densest.
    float GetDifficulty() const { return difficulty; }

    /// For the dance state, which waits for every player to skip the intro.
    bool introSkipped = false;

protected:
    DancingController(int player, int device, const DancingSettings& settings);

    /// Makes the player's bar, named `name` and the player's index. Null, with a report, for an unknown class.
    DanceBar* CreateDanceBar(std::string_view className, const char* name);
    void SetMessagePosition(float percentDown);
    void ShowMessage(DanceBarMessage::Kind kind) { message->Show(kind); }
    /// A sided sound comes from the player's side when two dance.
    void PlaySound(String group, bool sided) const;

    void AddScore(float points);
    void AddPerformance(float amount) { tally.performance = ClampFloat(0, tally.performance + amount, 1); }
    void AddBonus(float amount) { tally.bonusPower = ClampFloat(0, tally.bonusPower + amount, 1); }
    /// Power is only earned while the bonus is off.
    void EarnBonus(float amount);
    void AddHits(int count);
    void AddMiss();

    /// What a step's effect on the gauges is scaled by, so that sparse and dense songs fill them alike. Always above 0.
    float GetDifficultyFactor() const;

    const int player;
    const int device;
    const DancingSettings& settings;

private:
    struct Tally {
        float score = 0;
        int combo = 0;
        float performance = 0.5f;
        float shownPerformance = 0.5f;
        float bonusPower = 0;
        float shownBonusPower = 0;
        bool bonusActive = false;
        int level = 0;
    };

    bool IsOnRight() const { return player % 2 != 0; }
    void SetDanceBar(DanceBar& bar);
    MenuFadeEffect* AddSlideIn(MenuItem& item, float fromY) const;
    void SetHudVisible(bool visible);
    void MeasureDifficulty();
    void UpdateLevel();
    void PushHud();

    Tally tally;
    float difficulty = 0.5f;

    MenuItem* container = nullptr;
    ScoreDisplay* scoreDisplay = nullptr;
    DanceBarMessage* message = nullptr;
    DanceBar* danceBar = nullptr;
    std::vector<MenuFadeEffect*> slides;
};

}  // namespace tavrolo
