#pragma once

#include <array>

#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// The set-up of the game being played: the mode, who plays with what, and the round. The front end fills it and the
/// dance reads it; nothing here is saved.
///
/// Players and controllers count from 0 to 3. Setting any other is ignored, and asking about one gives a default.
class GameLogic : public Singleton<GameLogic> {
public:
    static constexpr int kNoPlayer = -1;
    static constexpr int kAllControllers = -1;

    GameMode GetGameMode() const { return mode; }
    /// Quickplay and Career also set the player count to 1.
    void SetGameMode(GameMode newMode);
    bool IsSinglePlayerMode() const { return mode == GameMode::Quickplay || mode == GameMode::Career; }
    bool IsMultiplayerMode() const { return mode == GameMode::MultiplayerFaceOff || mode == GameMode::MultiplayerCoop; }
    bool IsCareerMode() const { return mode == GameMode::Career; }

    int GetPlayerCount() const { return playerCount; }
    void SetPlayerCount(int count) { playerCount = count; }

    DeviceType GetDeviceType(int player) const { return GetPlayer(player).device; }
    void SetDeviceType(DeviceType type, int player);
    void SetAllDeviceTypes(DeviceType type);
    bool UsesController(int player) const { return GetDeviceType(player) == DeviceType::Controller; }
    bool UsesKeyboard(int player) const;
    /// Motion and the balance board dance gestures, not steps.
    bool UsesGestures(int player) const {
        return GetDeviceType(player) == DeviceType::Gesture || GetDeviceType(player) == DeviceType::BalanceBoard;
    }
    static ControlCategory GetControlCategory(DeviceType type);
    static bool IsPadDanceMat(int pad);

    int GetPlayerController(int player) const { return GetPlayer(player).controller; }
    void SetPlayerController(int controller, int player);
    /// The controller that drives the menus: player 0's.
    int GetUser() const { return GetPlayerController(0); }
    /// `kNoPlayer` when nobody has it.
    int FindPlayerOfController(int controller) const;
    bool IsControllerInGame(int controller) const;

    bool GetControllerFlag(int controller) const { return IsIndex(controller) && controllerFlags[controller]; }
    /// `kAllControllers` sets all four, whatever `flag` is.
    void SetControllerFlag(int controller, bool flag);
    void ClearControllerFlags() { controllerFlags.fill(false); }
    void SetAllControllerFlags() { controllerFlags.fill(true); }

    /// Only active players are read and judged in a dance.
    bool IsPlayerActive(int player) const { return GetPlayer(player).active; }
    void SetPlayerActive(int player, bool active);

    int GetChosenCharacter(int player) const { return GetPlayer(player).character; }
    void SetChosenCharacter(int character, int player);

    /// A face-off is danced in rounds of two, in player order, from round 0.
    int GetRound() const { return round; }
    void SetRound(int newRound) { round = newRound; }
    bool AllRoundsDone() const { return 2 * round >= playerCount; }
    int GetPlayersInRound() const;
    /// The round's first or second dancer, or `kNoPlayer`.
    int GetRoundPlayer(bool second) const;
    int GetHudPlayerCount() const;

    /// 1 while a training run is danced, else 0.
    int GetTrainingKind() const { return trainingKind; }
    void SetTrainingKind(int kind) { trainingKind = kind; }

    /// The player whose character is being chosen, and so which shared customization dresses the dancer outside Career.
    int customizationSlot = 0;
    int careerSlot = 0;

    /// Set from the training menu on. The front end must clear it before a real dance, which is otherwise not saved.
    bool trainingFlag = false;
    /// The song comes from download content, and its dance counts for as little as a training run.
    bool downloadSong = false;
    /// Left by a dance's results for the stage map: a song, or the last song, has earned its first crown.
    bool newCrown = false;
    bool lastSongCrowned = false;
    /// A story overlay is up or on its way, so the menu music keeps low.
    bool storyPopupShown = false;

private:
    struct Player {
        int controller = -1;
        DeviceType device = DeviceType::Keyboard;
        int character = 0;
        bool active = false;
    };

    static bool IsIndex(int index) { return index >= 0 && index < kMaxPlayers; }
    Player GetPlayer(int player) const { return IsIndex(player) ? players[player] : Player{}; }

    GameMode mode = GameMode::None;
    int playerCount = 1;
    int round = 0;
    int trainingKind = 0;
    std::array<Player, kMaxPlayers> players = {{{0}, {1}, {2}, {3}}};
    std::array<bool, kMaxPlayers> controllerFlags = {};
};

}  // namespace tavrolo
