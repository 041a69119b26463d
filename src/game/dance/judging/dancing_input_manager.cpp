#include "game/dance/judging/dancing_input_manager.h"

#include "engine/input/input_controller.h"
#include "game/services/input/game_action.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

using namespace GameAction;

/// By `InputSource`, then by direction.
constexpr InputId kActions[][kDirectionCount] = {
    {kLeftStickLeft, kLeftStickUp, kLeftStickRight, kLeftStickDown},
    {kRightStickLeft, kRightStickUp, kRightStickRight, kRightStickDown},
    {kMatLeft, kMatUp, kMatRight, kMatDown},
};
constexpr InputId kStickAtRest[] = {kLeftStickCentred, kRightStickCentred};

}  // namespace

void DancingInputManager::Start(const DancingSettings* danceSettings) {
    registered.reset();
    for (Player& player : players) player.stickOwners = {};
    settings = danceSettings;
}

void DancingInputManager::RegisterType(InputType type) {
    registered[Bit(type)] = true;
}

void DancingInputManager::RegisterTypesOf(DeviceType device) {
    const bool sticks = device == DeviceType::Controller || device == DeviceType::Keyboard;
    const bool mat = device == DeviceType::DanceMat || device == DeviceType::SharedKeyboard;
    for (int number = 1; number < kInputTypeCount; ++number) {
        const auto type = static_cast<InputType>(number);
        if (SourceOf(type) == InputSource::Mat ? mat : sticks) RegisterType(type);
    }
}

void DancingInputManager::Update() {
    const GameLogic& logic = GameLogic::Instance();
    for (int index = 0; index < kMaxPlayers; ++index) {
        if (logic.IsPlayerActive(index)) UpdatePlayer(players[index], logic.GetPlayerController(index));
    }
}

void DancingInputManager::UpdatePlayer(Player& player, int device) const {
    const auto isOn = [device](InputId action) { return InputController::Instance().GetValue(action, device) != 0; };
    const TypeSet heldBefore = player.held;
    player.held.reset();
    player.pressed.reset();

    for (size_t stick = 0; stick < player.stickOwners.size(); ++stick) {
        if (isOn(kStickAtRest[stick])) player.stickOwners[stick] = InputType::None;
    }
    for (size_t bit = 1; bit < kInputTypeCount; ++bit) {
        const auto type = static_cast<InputType>(bit);
        if (!registered[bit] || !isOn(kActions[static_cast<int>(SourceOf(type))][DirectionOf(type)])) continue;
        player.held[bit] = true;
        player.pressed[bit] = player.Claim(type) && !heldBefore[bit];
    }
}

bool DancingInputManager::Player::Claim(InputType type) {
    if (SourceOf(type) == InputSource::Mat) return true;
    InputType& owner = stickOwners[static_cast<int>(SourceOf(type))];
    if (owner == InputType::None) owner = type;
    return owner == type;
}

bool DancingInputManager::WasPressed(InputType type, int player) {
    TypeSet& pressed = players[player].pressed;
    const bool wasPressed = pressed[Bit(type)];
    pressed[Bit(type)] = false;
    return wasPressed;
}

}  // namespace tavrolo
