#pragma once

#include <array>
#include <bitset>
#include <deque>

#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

enum class Achievement {
    CareerCompleted = 0,
    FiftyHitsInARow = 1,
    HundredHitsInARow = 2,
    TenOutfitChanges = 3,
    EverySongCrowned = 4,
    EverySongGold = 5,
    CoopHighScore = 6,
    FaceOffHighScore = 7,
    FirstStageFinale = 8,
    SecondStageFinale = 9,
    FlawlessDance = 10,
    FlawlessCoopDance = 11,
};

inline constexpr int kAchievementCount = 12;

/// What each profile has achieved in this run; nothing is saved. A profile is a controller's index. At most one
/// achievement is unlocked in a frame, and the others wait their turn.
class Achievements : public Singleton<Achievements> {
public:
    void Init() { busy = false; }
    /// Drops what is waiting.
    void Exit();
    /// Locks everything again.
    void Reset();

    /// Once a frame.
    void Update();

    /// Ignores a profile or an achievement that does not exist.
    void Unlock(int profile, Achievement achievement);
    bool IsUnlocked(int profile, Achievement achievement) const;

private:
    struct Request {
        int profile;
        Achievement achievement;
    };

    std::deque<Request> waiting;
    bool busy = false;
    std::array<std::bitset<kAchievementCount>, kMaxPlayers> unlocked;
};

}  // namespace tavrolo
