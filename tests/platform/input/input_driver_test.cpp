#include "platform/input/input_driver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input_collector.h"

namespace platform {
namespace {

void SendKey(SDL_Scancode position, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = position;
    InputDriver::HandleEvent(event);
}

MouseState MoveMouse(int x, int y) {
    SDL_Event event{};
    event.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y, .xrel = 3, .yrel = -4};
    InputDriver::HandleEvent(event);
    return Input().TakeFrame().mouse;
}

TEST(InputDriver, KeysGetTheirCodesByPosition) {
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},    {SDL_SCANCODE_0, 2},       {SDL_SCANCODE_1, 3},         {SDL_SCANCODE_9, 11},
        {SDL_SCANCODE_A, 12},        {SDL_SCANCODE_Z, 37},      {SDL_SCANCODE_F1, 38},       {SDL_SCANCODE_F12, 49},
        {SDL_SCANCODE_KP_0, 53},     {SDL_SCANCODE_KP_9, 62},   {SDL_SCANCODE_KP_MINUS, 64}, {SDL_SCANCODE_KP_PLUS, 65},
        {SDL_SCANCODE_RETURN, 72},   {SDL_SCANCODE_SPACE, 73},  {SDL_SCANCODE_TAB, 77},      {SDL_SCANCODE_PAGEUP, 94},
        {SDL_SCANCODE_PAGEDOWN, 96}, {SDL_SCANCODE_DELETE, 98}, {SDL_SCANCODE_UP, 99},       {SDL_SCANCODE_LEFT, 100},
        {SDL_SCANCODE_RIGHT, 101},   {SDL_SCANCODE_DOWN, 102},  {SDL_SCANCODE_LCTRL, 105},   {SDL_SCANCODE_RALT, 108},
    };
    for (const auto& [position, code] : cases) {
        SendKey(position, true);
        SendKey(position, false);
        EXPECT_TRUE(Input().TakeFrame().keys.WasPressed(static_cast<Key>(code))) << code;
    }
}

TEST(InputDriver, TheMouseIsInPixelsOfALetterboxedPicture) {
    InputDriver::SetPictureArea({.left = 100, .width = 640, .height = 360, .pixelsWide = 1280, .pixelsHigh = 720});
    MouseState mouse = MoveMouse(420, 90);
    EXPECT_EQ(std::pair(mouse.x, mouse.y), std::pair(640.0f, 180.0f));
    mouse = MoveMouse(800, 80);
    EXPECT_EQ(std::pair(mouse.x, mouse.deltaY), std::pair(1279.0f, -20.0f));

    InputDriver::SetRelativeMouse(true);
    mouse = MoveMouse(0, 0);
    EXPECT_EQ(std::tuple(mouse.x, mouse.deltaX, mouse.deltaY), std::tuple(1279.0f, 3.0f, -4.0f));
    InputDriver::SetRelativeMouse(false);
}

class VirtualPad {
public:
    VirtualPad(SDL_JoystickType type, const char* name, int buttons = 15) {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = type;
        description.naxes = 6;
        description.nbuttons = buttons;
        description.nhats = 1;
        description.name = name;
        joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&description));
    }

    ~VirtualPad() {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == SDL_JoystickInstanceID(joystick))
                SDL_JoystickDetachVirtual(index);
        }
        SDL_JoystickClose(joystick);
    }

    void SetButton(int number, bool down = true) { SDL_JoystickSetVirtualButton(joystick, number, down); }
    void SetAxis(int number, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, number, value); }
    void SetHat(int directions) { SDL_JoystickSetVirtualHat(joystick, 0, directions); }

private:
    SDL_Joystick* joystick;
};

class Pads : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InputDriver::OpenPads({.name = "floor", .buttons = MatButtons()})); }
    void TearDown() override { InputDriver::ClosePads(); }
    virtual std::vector<int> MatButtons() const { return {}; }

    PadState Poll(int slot = 0) {
        for (SDL_Event event; SDL_PollEvent(&event);) InputDriver::HandleEvent(event);
        return Input().TakeFrame().pads[slot];
    }
};

TEST_F(Pads, AMatReportsLeftAndRightTogetherAndWorksAgainAfterBeingUnplugged) {
    for (int plugging = 0; plugging < 2; ++plugging) {
        {
            VirtualPad mat(SDL_JOYSTICK_TYPE_DANCE_PAD, "Mat");
            EXPECT_EQ(Poll().type, PadType::DanceMat);
            mat.SetButton(0);
            mat.SetButton(3);
            const PadState jump = Poll();
            EXPECT_TRUE(jump.buttons.WasPressed(PadButton::Left));
            EXPECT_TRUE(jump.buttons.WasPressed(PadButton::Right));
            EXPECT_FALSE(jump.buttons.IsHeld(PadButton::Up));

            mat.SetHat(SDL_HAT_UP);
            const PadState withHat = Poll();
            EXPECT_TRUE(withHat.buttons.IsHeld(PadButton::Up));
            EXPECT_TRUE(withHat.buttons.IsHeld(PadButton::Left));
        }
        const PadState gone = Poll();
        EXPECT_EQ(gone.type, PadType::Absent);
        EXPECT_FALSE(gone.buttons.IsHeld(PadButton::Left));
    }
}

TEST_F(Pads, AMatIsKnownByItsNameOrByTheSetting) {
    const std::pair<const char*, PadType> cases[] = {
        {"USB DANCE Pad", PadType::DanceMat}, {"Big Floor 2", PadType::DanceMat}, {"Joystick", PadType::Gamepad}};
    for (const auto& [name, type] : cases) {
        const VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, name);
        EXPECT_EQ(Poll().type, type) << name;
    }
    const VirtualPad sensor(SDL_JOYSTICK_TYPE_UNKNOWN, "Accelerometer", 0);
    EXPECT_EQ(Poll().type, PadType::Absent);
}

TEST_F(Pads, AControllerHasYUpAndADeadZoneOnItsTriggers) {
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, "Controller");
    Poll();
    pad.SetButton(SDL_CONTROLLER_BUTTON_START);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -28000);
    const PadState state = Poll();
    EXPECT_TRUE(state.buttons.WasPressed(PadButton::Start));
    EXPECT_EQ(state.Axis(PadAxis::LeftY), 1);
    EXPECT_NEAR(state.Axis(PadAxis::RightX), 0.5, 0.001);
    EXPECT_EQ(state.Axis(PadAxis::LeftTrigger), 1);
    EXPECT_EQ(state.Axis(PadAxis::RightTrigger), 0);
}

TEST_F(Pads, PadsKeepTheirSlotsAndAFifthWaitsForOne) {
    std::vector<std::unique_ptr<VirtualPad>> pads;
    for (int i = 0; i < 5; ++i) pads.push_back(std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_UNKNOWN, "Joystick"));
    Poll();
    pads[1].reset();
    Poll();

    pads[2]->SetButton(0);
    EXPECT_TRUE(Poll(2).buttons.IsHeld(PadButton::A));
    EXPECT_FALSE(Poll(1).buttons.IsHeld(PadButton::A));
    pads[4]->SetButton(7);
    EXPECT_EQ(Poll(1).Axis(PadAxis::RightTrigger), 1);
}

class PadsWithAMatLayout : public Pads {
    std::vector<int> MatButtons() const override { return {13, 12, 11, 14}; }
};

TEST_F(PadsWithAMatLayout, TheLayoutWinsOverAControllerMapping) {
    VirtualPad mat(SDL_JOYSTICK_TYPE_GAMECONTROLLER, "Floor");
    Poll();
    mat.SetButton(0);
    mat.SetButton(13);
    const PadState state = Poll();
    EXPECT_TRUE(state.buttons.IsHeld(PadButton::Left));
    EXPECT_FALSE(state.buttons.IsHeld(PadButton::A));
}

}  // namespace
}  // namespace platform
