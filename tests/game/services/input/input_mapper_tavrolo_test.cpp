#include "game/services/input/input_mapper_tavrolo.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"
#include "game/services/rules/game_logic.h"
#include "platform/input/input_collector.h"

namespace tavrolo {
namespace {

using platform::Input;
using platform::kCountOf;

/// Triggers are written as in "k72 down": a key code, mouse button or pad button, then the frames in which the action
/// fires: "down", "up" or "held".
class InputMapperTest : public testing::Test {
protected:
    using Triggers = std::set<std::string>;

    InputMapperTest() {
        input.RegisterInputMapper("tavrolo", std::make_unique<InputMapperTavrolo>());
        for (int pad = 0; pad < kMaxPads; ++pad) Input().ConnectPad(PadType::Gamepad);
    }

    ~InputMapperTest() override {
        CloseInputDevices();
        DestroySingletons();
    }

    float Poll(InputId action, int player) {
        PollInputDevices();
        return input.GetValue(action, player);
    }

    InputId Id(const std::string& action) {
        return action.starts_with("0x") ? std::stoul(action, nullptr, 16) : input.RegisterName("tavrolo/" + action);
    }

    /// Tries every key, mouse button and button of the player's pad, and lists those that change the action's value.
    Triggers TriggersOf(const std::string& name, int player = 0) {
        static constexpr const char* kMouse[] = {"left click", "right click", "middle click"};
        static constexpr const char* kPad[] = {"north", "south", "west", "east", "A",  "B",  "X",
                                               "Y",     "start", "back", "LT",   "RT", "LB", "RB"};
        const InputId action = Id(name);
        const float rest = Poll(action, player);
        Triggers found;
        const auto attempt = [&](const std::string& control, auto set) {
            set(true);
            const bool down = Poll(action, player) != rest;
            const bool held = Poll(action, player) != rest;
            set(false);
            if (down) found.insert(control + (held ? " held" : " down"));
            if (Poll(action, player) != rest) found.insert(control + " up");
        };
        for (std::size_t i = 1; i < kCountOf<Key>; ++i)
            attempt("k" + std::to_string(i), [&](bool down) { Input().SetKey(Key(i), down); });
        for (std::size_t i = 0; i < kCountOf<MouseButton>; ++i)
            attempt(kMouse[i], [&](bool down) { Input().SetMouseButton(MouseButton(i), down); });
        for (std::size_t i = 0; i < kCountOf<PadButton>; ++i)
            attempt(kPad[i], [&](bool down) { Input().SetPadButton(std::max(player, 0), PadButton(i), down); });
        return found;
    }

    struct Binding {
        const char* action;
        Triggers triggers;
    };

    void ExpectBindings(int player, std::initializer_list<Binding> bindings) {
        for (const auto& [action, triggers] : bindings)
            EXPECT_EQ(TriggersOf(action, player), triggers) << action << " of player " << player;
    }

    InputController& input = InputController::Instance();
    GameLogic& logic = GameLogic::Instance();
};

// clang-format off
TEST_F(InputMapperTest, MenuAndToolActions) {
    ExpectBindings(kAnyDevice, {
        {"menu/menu pressed", {"left click held", "k72 held"}},
        {"menu/menu release", {"left click down", "k72 up"}},
        {"menu/menu back", {"right click up", "k13 up", "k1 up", "B up"}},
        {"menu/textentry cancel", {"right click up", "k13 up", "k1 up", "B up"}},
        {"menu/menu forward", {"k12 up", "k72 up", "left click down"}},
        {"menu/menu click left", {"k100 up"}},   {"menu/textentry left", {"k100 up"}},
        {"menu/menu click up", {"k99 up"}},      {"menu/textentry up", {"k99 up"}},
        {"menu/menu click right", {"k101 up"}},  {"menu/textentry right", {"k101 up"}},
        {"menu/menu click down", {"k102 up"}},   {"menu/textentry down", {"k102 up"}},
        {"menu/menu enter", {"k72 up"}},         {"menu/textentry confirm", {"k72 up"}},
        {"menu/menu pressed event", {"left click down", "k72 down"}},
        {"menu/menu shoulder left up", {"k64 up"}},  {"menu/menu customization color minus", {"k64 up"}},
        {"menu/menu shoulder right up", {"k65 up"}}, {"menu/menu customization color plus", {"k65 up"}},
        {"0x40514020", {"k100 held"}},           {"0x40514021", {"k99 held"}},
        {"0x40514022", {"k101 held"}},           {"0x40514023", {"k102 held"}},
        {"menu/customization", {"Y down"}},      {"menu/mp join", {"X down"}},
        {"0x40514027", {"k35 up", "X up"}},      {"0x40514028", {"k36 up", "Y up"}},
        {"0x40514029", {"k12 up", "A up"}},      {"0x40514030", {"k13 up", "B up"}},
        {"0x40514031", {"k94 up", "LB up"}},     {"0x40514032", {"k96 up", "RB up"}},
        {"0x40514033", {"k100 up", "LT up"}},    {"0x40514034", {"k101 up", "RT up"}},
        {"menu/menu start game", {"left click held", "k72 up"}},
        {"game state/back", {"k1 up", "back up"}},
        {"cursor click", {"left click up"}},
        {"debug toogle input", {"k37 held"}},        {"debug toogle debug console", {"k14 down"}},
        {"debug toggle metronome", {"k24 down"}},    {"debug toogle balanceboard", {"k35 held"}},
        {"0x40544004", {"k22 down"}},                {"0x40544005", {"k12 down"}},
        {"0x40544006", {"k13 down"}},                {"0x40544007", {"k102 down"}},
        {"render test rotate object", {"k12 held"}}, {"render test move object", {"k30 held"}},
        {"song editor/activate", {"k39 down"}},      {"song editor/playstop", {"k73 down"}},
        {"credits exit", {"k1 down", "k73 down", "k72 down", "left click up",
                          "A up", "B up", "X up", "Y up", "start up", "back up"}},
    });
}

TEST_F(InputMapperTest, ALoneKeyboardDancer) {
    logic.SetAllDeviceTypes(DeviceType::Keyboard);
    ExpectBindings(0, {
        {"accerleration x", {}}, {"accerleration y", {}}, {"accerleration z", {}},
        {"button 1", {"k100 held"}}, {"button 2", {"k99 held"}}, {"button 3", {"k101 held"}}, {"button 4", {"k102 held"}},
        {"left 1", {"k12 held"}},    {"left 2", {"k34 held"}},   {"left 3", {"k15 held"}},    {"left 4", {"k30 held"}},
        {"right 1", {"k100 held"}},  {"right 2", {"k99 held"}},  {"right 3", {"k101 held"}},  {"right 4", {"k102 held"}},
        {"left none", {"k12 held", "k34 held", "k15 held", "k30 held"}},
        {"right none", {"k100 held", "k99 held", "k101 held", "k102 held"}},
        {"dancemat left", {"k100 held"}},  {"dancemat up", {"k99 held"}},
        {"dancemat right", {"k101 held"}}, {"dancemat down", {"k102 held"}},
        {"dancing restart", {"k4 down"}},  {"dancing change value", {"k64 held", "k65 held"}},
        {"0x40554023", {"k73 held"}},      {"dance/skip intro", {"k12 held"}},
        {"menu/pause", {"k1 up"}},
    });
    EXPECT_EQ(Poll(Id("left none"), 0), 1);
    Input().SetKey(Key::KeypadMinus, true);
    EXPECT_EQ(Poll(Id("dancing change value"), 0), -1);
    Input().SetKey(Key::KeypadPlus, true);
    EXPECT_EQ(Poll(Id("dancing change value"), 0), 1);
}

TEST_F(InputMapperTest, TheDancersOfEveryRoundShareTheKeyboard) {
    logic.SetGameMode(GameMode::MultiplayerFaceOff);
    logic.SetAllDeviceTypes(DeviceType::Keyboard);
    for (const int first : {0, 2}) {
        ExpectBindings(first, {
            {"dancemat left", {"k12 held"}},  {"dancemat up", {"k34 held"}},
            {"dancemat right", {"k15 held"}}, {"dancemat down", {"k30 held"}},
            {"0x40554023", {"k73 held"}},     {"dance/skip intro", {"k73 held"}},
        });
        ExpectBindings(first + 1, {
            {"dancemat left", {"k100 held"}}, {"0x40554023", {"k72 held"}}, {"dance/skip intro", {"k72 held"}},
        });
    }
}

TEST_F(InputMapperTest, AMatDancer) {
    logic.SetAllDeviceTypes(DeviceType::DanceMat);
    Input().DisconnectPad(1);
    Input().ConnectPad(PadType::DanceMat);
    ExpectBindings(1, {
        {"dancemat left", {"west held"}},  {"dancemat up", {"north held"}},
        {"dancemat right", {"east held"}}, {"dancemat down", {"south held"}},
        {"0x40554023", {"A down"}},        {"dance/skip intro", {"A down"}},
        {"menu/pause", {"start up", "k1 up"}},
    });
}
// clang-format on

TEST_F(InputMapperTest, AControllerDancer) {
    logic.SetAllDeviceTypes(DeviceType::Controller);
    ExpectBindings(2, {{"left 1", {}}, {"dance/skip intro", {"A down"}}, {"menu/pause", {"start up", "k1 up"}}});
    Input().SetPadAxis(2, PadAxis::RightTrigger, 1);
    EXPECT_EQ(Poll(GameAction::kActivateBonus, 2), 1);
    EXPECT_EQ(Poll(GameAction::kActivateBonus, kAnyDevice), 0);

    const struct {
        float x, y;
        std::string expected;
    } pushes[] = {{0.39f, -0.39f, "none"}, {0.4f, 0, ""},   {0, -0.8f, ""},   {-0.81f, 0, "1"},
                  {0, 0.81f, "2"},         {0.81f, 0, "3"}, {0, -0.81f, "4"}, {1, 1, "23"}};
    for (const bool left : {true, false}) {
        for (const auto& [x, y, expected] : pushes) {
            Input().SetPadAxis(2, left ? PadAxis::LeftX : PadAxis::RightX, x);
            Input().SetPadAxis(2, left ? PadAxis::LeftY : PadAxis::RightY, y);
            std::string active;
            for (const std::string way : {"none", "1", "2", "3", "4"})
                active += Poll(Id((left ? "left " : "right ") + way), 2) ? way : "";
            EXPECT_EQ(active, expected) << x << ", " << y;
        }
    }
}

TEST_F(InputMapperTest, EachPadGoesBackWithItsOwnBButton) {
    // A pad that has joined a match leaves it so, while the others stay.
    logic.SetAllDeviceTypes(DeviceType::Controller);
    for (int pad = 0; pad < kMaxPads; ++pad) {
        Input().SetPadButton(pad, PadButton::B, true);
        PollInputDevices();
        Input().SetPadButton(pad, PadButton::B, false);
        PollInputDevices();
        for (int player = 0; player < kMaxPads; ++player) {
            EXPECT_EQ(input.GetValue(GameAction::kMenuBack, player), player == pad ? 1 : 0)
                << "pad " << pad << ", player " << player;
        }
    }
}

TEST_F(InputMapperTest, TheMouseComesThroughAsItIs) {
    Input().MoveMouseTo(10, 20);
    PollInputDevices();
    Input().MoveMouseTo(13, 16);
    PollInputDevices();
    EXPECT_EQ(input.GetValue("tavrolo/cursor position x"), 13);
    EXPECT_EQ(input.GetValue("tavrolo/cursor position y"), 16);
    EXPECT_EQ(input.GetValue("tavrolo/render test rotate x"), 3);
    EXPECT_EQ(input.GetValue("tavrolo/render test rotate y"), -4);
}

TEST_F(InputMapperTest, OtherIdsAreLeftToOtherMappers) {
    const InputMapperTavrolo mapper;
    for (const char* action : {"fp camera/move", "0x4051400A", "0x40524001", "0x40554025", "0x40024000"})
        EXPECT_EQ(mapper.GetValue(Id(action), 0, 0), -1e6f) << action;
    EXPECT_EQ(mapper.GetValue(0x40584001, 0, 0), 0);
}

TEST_F(InputMapperTest, NothingIsPressedWhileTheDevicesAreSwitchedOff) {
    input.SetEnabled("default", false);
    Input().SetKey(Key::Escape, true);
    Input().SetKey(Key::Escape, false);
    EXPECT_EQ(Poll(GameAction::kGameStateBack, 0), 0);
}

}  // namespace
}  // namespace tavrolo
