#include "game/services/input/input_mapper_tavrolo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

using namespace GameAction;
using namespace RawInput;

constexpr float kNoValue = InputMapper::kNoValue;

// The gap between the two keeps a trembling stick from counting as a new push.
constexpr float kStickCentred = 0.4f;
constexpr float kStickPushed = 0.8f;

enum class Direction { Left, Up, Right, Down };

/// In the order of `Direction`.
using DirectionKeys = std::array<Key, 4>;
constexpr DirectionKeys kArrowKeys = {Key::Left, Key::Up, Key::Right, Key::Down};
constexpr DirectionKeys kLetterKeys = {Key::A, Key::W, Key::D, Key::S};
constexpr PadButton kMatArrows[] = {PadButton::Left, PadButton::Up, PadButton::Right, PadButton::Down};

/// A stick, and the keys that stand in for it.
struct Stick {
    PadAxis x;
    PadAxis y;
    DirectionKeys keys;
};
constexpr Stick kLeftStick = {PadAxis::LeftX, PadAxis::LeftY, kLetterKeys};
constexpr Stick kRightStick = {PadAxis::RightX, PadAxis::RightY, kArrowKeys};

/// Answers the actions of one player, a function for each group.
class PlayerActions {
public:
    explicit PlayerActions(int player) : player(player) {}

    float Menu(InputId id) const;
    float Cursor(InputId id) const;
    float Debug(InputId id) const;
    float Dancing(InputId id) const;
    float RenderTest(InputId id) const;
    float SongEditor(InputId id) const;
    float Back() const { return KeyOrButtonUp(Key::Escape, PadButton::Back); }
    bool CreditsExit() const;

private:
    float Value(InputId id) const { return input.GetValue(id, player); }
    bool On(InputId id) const { return Value(id) > 0; }
    bool KeyHeld(Key key) const { return input.GetValue(kKeyHeld, player, key) > 0; }
    bool KeyUp(Key key) const { return input.GetValue(kKeyUp, player, key) > 0; }
    bool KeyDown(Key key) const { return input.GetValue(kKeyDown, player, key) > 0; }
    bool KeyOrButtonUp(Key key, PadButton button) const { return KeyUp(key) || On(EventUp(button)); }

    static bool IsMultiplayer() { return GameLogic::Instance().IsMultiplayerMode(); }
    bool UsesController() const { return GameLogic::Instance().UsesController(player); }
    bool UsesMat() const { return GameLogic::Instance().GetDeviceType(player) == DeviceType::DanceMat; }
    bool UsesPad() const { return UsesController() || UsesMat(); }

    // Two dancers share a keyboard, and every round pairs an even player with an odd one.
    bool HasLeftHalf() const { return IsMultiplayer() && player % 2 == 0; }
    bool HasRightHalf() const { return IsMultiplayer() && player % 2 != 0; }
    Key BonusKey() const { return HasRightHalf() ? Key::Return : Key::Space; }

    bool Pause() const;
    bool IsCentred(const Stick& stick) const;
    bool IsPushed(const Stick& stick, Direction direction) const;
    bool StepsOn(Direction direction) const;
    float Bonus() const;
    bool SkipIntro() const;

    const InputController& input = InputController::Instance();
    int player;
};

float PlayerActions::Menu(InputId id) const {
    switch (id) {
    case kMenuPressed: return On(Held(MouseButton::Left)) || KeyHeld(Key::Return);
    case kMenuPressedEvent: return On(EventDown(MouseButton::Left)) || KeyDown(Key::Return);
    case kMenuRelease: return On(EventDown(MouseButton::Left)) || KeyUp(Key::Return);
    case kMenuStartGame: return On(Held(MouseButton::Left)) || KeyUp(Key::Return);
    case kMenuForward: return KeyUp(Key::A) || KeyUp(Key::Return) || On(EventDown(MouseButton::Left));
    // A pad's B button too, as the keyboard's B stands for it: otherwise a pad could not leave a match by itself.
    case kMenuBack:
    case kTextEntryCancel:
        return On(EventUp(MouseButton::Right)) || KeyUp(Key::B) || KeyUp(Key::Escape) || On(EventUp(PadButton::B));
    case kMenuEnter:
    case kTextEntryConfirm: return KeyUp(Key::Return);
    case kMenuClickLeft:
    case kTextEntryLeft: return KeyUp(Key::Left);
    case kMenuClickUp:
    case kTextEntryUp: return KeyUp(Key::Up);
    case kMenuClickRight:
    case kTextEntryRight: return KeyUp(Key::Right);
    case kMenuClickDown:
    case kTextEntryDown: return KeyUp(Key::Down);
    case kMenuShoulderLeftUp:
    case kMenuColorMinus: return KeyUp(Key::KeypadMinus);
    case kMenuShoulderRightUp:
    case kMenuColorPlus: return KeyUp(Key::KeypadPlus);
    case kMenuHeldLeft: return KeyHeld(Key::Left);
    case kMenuHeldUp: return KeyHeld(Key::Up);
    case kMenuHeldRight: return KeyHeld(Key::Right);
    case kMenuHeldDown: return KeyHeld(Key::Down);
    case kMenuPause: return Pause();
    case kMenuCustomization: return Value(EventDown(PadButton::Y));
    case kMenuJoin: return Value(EventDown(PadButton::X));
    case kMenuButtonX: return KeyOrButtonUp(Key::X, PadButton::X);
    case kMenuButtonY: return KeyOrButtonUp(Key::Y, PadButton::Y);
    case kMenuButtonA: return KeyOrButtonUp(Key::A, PadButton::A);
    case kMenuButtonB: return KeyOrButtonUp(Key::B, PadButton::B);
    case kMenuButtonLeftShoulder: return KeyOrButtonUp(Key::PageUp, PadButton::LeftShoulder);
    case kMenuButtonRightShoulder: return KeyOrButtonUp(Key::PageDown, PadButton::RightShoulder);
    case kMenuButtonLeftThumb: return KeyOrButtonUp(Key::Left, PadButton::LeftThumb);
    case kMenuButtonRightThumb: return KeyOrButtonUp(Key::Right, PadButton::RightThumb);
    default: return kNoValue;
    }
}

float PlayerActions::Cursor(InputId id) const {
    switch (id) {
    case kCursorClick: return Value(EventUp(MouseButton::Left));
    case kCursorPositionX: return Value(kMouseX);
    case kCursorPositionY: return Value(kMouseY);
    default: return kNoValue;
    }
}

float PlayerActions::Debug(InputId id) const {
    switch (id) {
    case kDebugToggleInput: return KeyHeld(Key::Z);
    case kDebugToggleConsole: return KeyDown(Key::C);
    case kDebugToggleMetronome: return KeyDown(Key::M);
    case kDebugToggleBalanceBoard: return KeyHeld(Key::X);
    case kDebugKeyK: return KeyDown(Key::K);
    case kDebugKeyA: return KeyDown(Key::A);
    case kDebugKeyB: return KeyDown(Key::B);
    case kDebugKeyDown: return KeyDown(Key::Down);
    default: return kNoValue;
    }
}

float PlayerActions::Dancing(InputId id) const {
    switch (id) {
    case kAccelerationX:
    case kAccelerationY:
    case kAccelerationZ: return 0;  // None of our devices senses motion.
    case kButton1: return KeyHeld(Key::Left);
    case kButton2: return KeyHeld(Key::Up);
    case kButton3: return KeyHeld(Key::Right);
    case kButton4: return KeyHeld(Key::Down);
    case kLeftStickCentred: return IsCentred(kLeftStick);
    case kLeftStickLeft: return IsPushed(kLeftStick, Direction::Left);
    case kLeftStickUp: return IsPushed(kLeftStick, Direction::Up);
    case kLeftStickRight: return IsPushed(kLeftStick, Direction::Right);
    case kLeftStickDown: return IsPushed(kLeftStick, Direction::Down);
    case kRightStickCentred: return IsCentred(kRightStick);
    case kRightStickLeft: return IsPushed(kRightStick, Direction::Left);
    case kRightStickUp: return IsPushed(kRightStick, Direction::Up);
    case kRightStickRight: return IsPushed(kRightStick, Direction::Right);
    case kRightStickDown: return IsPushed(kRightStick, Direction::Down);
    case kMatLeft: return StepsOn(Direction::Left);
    case kMatUp: return StepsOn(Direction::Up);
    case kMatRight: return StepsOn(Direction::Right);
    case kMatDown: return StepsOn(Direction::Down);
    case kDancingRestart: return KeyDown(Key::Digit2);
    case kDancingChangeValue: return KeyHeld(Key::KeypadPlus) ? 1.0f : KeyHeld(Key::KeypadMinus) ? -1.0f : 0.0f;
    case kActivateBonus: return Bonus();
    case kSkipIntro: return SkipIntro();
    default: return kNoValue;
    }
}

float PlayerActions::RenderTest(InputId id) const {
    switch (id) {
    case kRenderTestRotateX: return Value(kMouseDeltaX);
    case kRenderTestRotateY: return Value(kMouseDeltaY);
    case kRenderTestRotateObject: return KeyHeld(Key::A);
    case kRenderTestMoveObject: return KeyHeld(Key::S);
    default: return kNoValue;
    }
}

float PlayerActions::SongEditor(InputId id) const {
    switch (id) {
    case kSongEditorActivate: return KeyDown(Key::F2);
    case kSongEditorPlayStop: return KeyDown(Key::Space);
    default: return kNoValue;
    }
}

bool PlayerActions::CreditsExit() const {
    using enum PadButton;
    const auto releasedOnAnyPad = [this](PadButton button) { return input.GetValue(EventUp(button), kAnyDevice) > 0; };
    return KeyDown(Key::Escape) || KeyDown(Key::Space) || KeyDown(Key::Return) || On(EventUp(MouseButton::Left)) ||
           std::ranges::any_of(std::array{A, B, X, Y, Start, Back}, releasedOnAnyPad);
}

bool PlayerActions::Pause() const {
    const bool hasStartButton = UsesController() || GamepadInputPc::Instance().IsDanceMat(player);
    return (hasStartButton && On(EventUp(PadButton::Start))) || KeyUp(Key::Escape);
}

bool PlayerActions::IsCentred(const Stick& stick) const {
    if (!UsesPad()) return std::ranges::none_of(stick.keys, [this](Key key) { return KeyHeld(key); });
    return std::abs(Value(Axis(stick.x))) < kStickCentred && std::abs(Value(Axis(stick.y))) < kStickCentred;
}

bool PlayerActions::IsPushed(const Stick& stick, Direction direction) const {
    if (!UsesPad()) return KeyHeld(stick.keys[static_cast<int>(direction)]);
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    const bool positive = direction == Direction::Right || direction == Direction::Up;
    const float value = Value(Axis(sideways ? stick.x : stick.y));
    return (positive ? value : -value) > kStickPushed;
}

bool PlayerActions::StepsOn(Direction direction) const {
    const auto index = static_cast<int>(direction);
    if (UsesMat()) return On(Held(kMatArrows[index]));
    return KeyHeld(HasLeftHalf() ? kLetterKeys[index] : kArrowKeys[index]);
}

float PlayerActions::Bonus() const {
    if (UsesMat()) return Value(EventDown(PadButton::A));
    if (UsesController()) return Value(Axis(PadAxis::RightTrigger));
    return KeyHeld(BonusKey());
}

bool PlayerActions::SkipIntro() const {
    if (UsesPad()) return On(EventDown(PadButton::A));
    return KeyHeld(IsMultiplayer() ? BonusKey() : Key::A);
}

}  // namespace

float InputMapperTavrolo::GetValue(InputId id, int device, int /*subIndex*/) const {
    const PlayerActions actions(device == kAnyDevice ? 0 : device);
    switch (InputGroupOf(id)) {
    case InputGroupOf(kMenuPressed): return actions.Menu(id);
    case InputGroupOf(kGameStateBack): return id == kGameStateBack ? actions.Back() : kNoValue;
    case InputGroupOf(kCursorClick): return actions.Cursor(id);
    case InputGroupOf(kDebugToggleInput): return actions.Debug(id);
    case InputGroupOf(kButton1): return actions.Dancing(id);
    case InputGroupOf(kRenderTestRotateX): return actions.RenderTest(id);
    case InputGroupOf(kSongEditorActivate): return actions.SongEditor(id);
    case InputGroupOf(kCreditsExit): return id == kCreditsExit && actions.CreditsExit();
    default: return kNoValue;
    }
}

}  // namespace tavrolo
