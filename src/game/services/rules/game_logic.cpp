#include "game/services/rules/game_logic.h"

#include "engine/input/input_devices.h"

namespace tavrolo {

void GameLogic::SetGameMode(GameMode newMode) {
    mode = newMode;
    if (IsSinglePlayerMode()) playerCount = 1;
}

void GameLogic::SetDeviceType(DeviceType type, int player) {
    if (IsIndex(player)) players[player].device = type;
}

void GameLogic::SetAllDeviceTypes(DeviceType type) {
    for (Player& player : players) player.device = type;
}

bool GameLogic::UsesKeyboard(int player) const {
    const DeviceType type = GetDeviceType(player);
    return type == DeviceType::Keyboard || type == DeviceType::SharedKeyboard;
}

ControlCategory GameLogic::GetControlCategory(DeviceType type) {
    switch (type) {
    case DeviceType::Gesture:
    case DeviceType::Keyboard:
    case DeviceType::SharedKeyboard: return ControlCategory::GestureOrKeyboard;
    case DeviceType::Controller: return ControlCategory::Controller;
    case DeviceType::DanceMat: return ControlCategory::DanceMat;
    default: return ControlCategory::Unranked;
    }
}

bool GameLogic::IsPadDanceMat(int pad) {
    return GamepadInputPc::Instance().IsDanceMat(pad);
}

void GameLogic::SetPlayerController(int controller, int player) {
    if (IsIndex(player)) players[player].controller = controller;
}

int GameLogic::FindPlayerOfController(int controller) const {
    for (int player = 0; player < kMaxPlayers; ++player) {
        if (players[player].controller == controller) return player;
    }
    return kNoPlayer;
}

bool GameLogic::IsControllerInGame(int controller) const {
    const int player = FindPlayerOfController(controller);
    return player != kNoPlayer && player < playerCount;
}

void GameLogic::SetControllerFlag(int controller, bool flag) {
    if (controller == kAllControllers) SetAllControllerFlags();
    if (IsIndex(controller)) controllerFlags[controller] = flag;
}

void GameLogic::SetPlayerActive(int player, bool active) {
    if (IsIndex(player)) players[player].active = active;
}

void GameLogic::SetChosenCharacter(int character, int player) {
    if (IsIndex(player)) players[player].character = character;
}

int GameLogic::GetPlayersInRound() const {
    if (IsSinglePlayerMode()) return 1;
    return mode == GameMode::MultiplayerCoop || GetRoundPlayer(true) != kNoPlayer ? 2 : 1;
}

int GameLogic::GetRoundPlayer(bool second) const {
    const int player = 2 * round + (second ? 1 : 0);
    return player < playerCount ? player : kNoPlayer;
}

int GameLogic::GetHudPlayerCount() const {
    const bool dancesAlone = playerCount < 2 || (playerCount == 3 && round == 1);
    return IsMultiplayerMode() && !dancesAlone ? 2 : 1;
}

}  // namespace tavrolo
