#pragma once

/// The small vocabulary that the rules, the saves and the screens share. The numbers appear in menus' action strings
/// and order the saved tables.
namespace tavrolo {

inline constexpr int kMaxPlayers = 4;
inline constexpr int kMaxSongs = 20;
inline constexpr int kCareerSlotCount = 8;

enum class GameMode { None = 0, Quickplay = 1, Career = 2, MultiplayerFaceOff = 3, MultiplayerCoop = 4 };

enum class DeviceType {
    Gesture = 0,
    BalanceBoard = 1,
    Controller = 2,
    DanceMat = 3,
    Keyboard = 4,
    /// The second layout, for two players at one keyboard.
    SharedKeyboard = 5,
};

/// Scores are kept apart by these. `Unranked` play has no high scores, best scores or crowns.
enum class ControlCategory { GestureOrKeyboard = 0, Controller = 1, DanceMat = 2, Unranked = 3 };

inline constexpr int kRankedCategoryCount = 3;

/// Whether scores are kept for this song and category.
constexpr bool IsRanked(int song, ControlCategory category) {
    return song >= 0 && song < kMaxSongs && static_cast<unsigned>(category) < kRankedCategoryCount;
}

/// In rising order.
enum class Crown { None = -1, Bronze = 0, Silver = 1, Gold = 2 };

}  // namespace tavrolo
