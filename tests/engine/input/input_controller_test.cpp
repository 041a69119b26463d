#include "engine/input/input_controller.h"

#include <thread>

#include <gmock/gmock.h>

#include "engine/foundation/log.h"
#include "engine/input/input_devices.h"
#include "platform/input/input_collector.h"

namespace orvandel {
namespace {

using platform::Input;

class OneAnswer : public InputMapper {
public:
    static constexpr InputId kId = 0x40600000;

    OneAnswer(int priority, float answer) : InputMapper(priority), answer(answer) {}
    float GetValue(InputId id, int, int) const override { return id == kId ? answer : kNoValue; }

private:
    float answer;
};

class InputControllerTest : public testing::Test {
protected:
    ~InputControllerTest() override {
        CloseInputDevices();
        DestroySingletons();
    }

    /// Polls, and tells what Space did: "held", "down" and "up".
    std::string NextFrameOfSpace() {
        PollInputDevices();
        const auto say = [&](const char* name, const char* word) { return input.GetValue(name, 3, 73) ? word : ""; };
        return std::string(say("keyboard/pressed", "held ")) + say("keyboard/event down", "down ") +
               say("keyboard/event up", "up ");
    }

    InputController& input = InputController::Instance();
};

TEST_F(InputControllerTest, EventsLastOneFrameAndATapIsNotLost) {
    Input().SetKey(Key::Space, true);
    EXPECT_EQ(NextFrameOfSpace(), "held down ");
    EXPECT_EQ(NextFrameOfSpace(), "held ");
    Input().SetKey(Key::Space, false);
    EXPECT_EQ(NextFrameOfSpace(), "up ");

    Input().SetKey(Key::Space, true);
    Input().SetKey(Key::Space, false);
    EXPECT_EQ(NextFrameOfSpace(), "held down up ");
    EXPECT_EQ(input.GetValue(RawInput::kKeyHeld, 0, 256 + 73), 0);
    EXPECT_EQ(NextFrameOfSpace(), "");
}

TEST_F(InputControllerTest, RawInputsHaveTheirFixedIds) {
    const std::pair<const char*, InputId> cases[] = {
        {"keyboard/pressed", 0x40024000},     {"keyboard/event up", 0x40024001},
        {"keyboard/event down", 0x40024002},  {"gamepad/right trigger", 0x40044011},
        {"gamepad/button up", 0x40044100},    {"gamepad/button right", 0x40044103},
        {"gamepad/event up a", 0x40044114},   {"gamepad/event up right shoulder", 0x4004411D},
        {"gamepad/event down a", 0x40044124}, {"gamepad/event down y", 0x40044127},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(input.RegisterName(name), id) << name;
}

TEST_F(InputControllerTest, NewNamesGetIdsOfTheirOwnOnAnyThread) {
    InputId onWorker = 0;
    std::thread worker([&] { onWorker = input.RegisterName("new/one"); });
    const InputId first = input.RegisterName("new/one");
    worker.join();
    EXPECT_EQ(first, 0x80008000);
    EXPECT_EQ(onWorker, first);
    EXPECT_EQ(input.RegisterName("new/two"), 0x80008001);
    EXPECT_EQ(input.RegisterName("other/one"), 0x80018000);
    EXPECT_EQ(input.GetValue(first), 0);
}

TEST_F(InputControllerTest, PadsAnswerByIndexOrAllTogether) {
    Input().ConnectPad(PadType::Gamepad);
    Input().ConnectPad(PadType::DanceMat);
    Input().SetPadAxis(0, PadAxis::LeftX, 0.1f);
    Input().SetPadAxis(1, PadAxis::LeftX, -0.9f);
    Input().SetPadButton(1, PadButton::Back, true);
    PollInputDevices();

    EXPECT_EQ(input.GetValue("gamepad/left stick x", 0), 0.1f);
    EXPECT_EQ(input.GetValue("gamepad/left stick x"), -0.9f);
    for (const int pad : {-2, -1, 0, 1, 2, 4})
        EXPECT_EQ(input.GetValue("gamepad/event down back", pad), pad == 1 || pad == kAnyDevice) << pad;
    EXPECT_TRUE(GamepadInputPc::Instance().IsDanceMat(1));
    EXPECT_FALSE(GamepadInputPc::Instance().IsConnected(2));
}

TEST_F(InputControllerTest, MouseAndKeysFlyTheCameraAndMotionLastsOneFrame) {
    Input().MoveMouseTo(30, 40);
    Input().TurnWheel(-1);
    Input().SetKey(Key::W, true);
    Input().SetKey(Key::A, true);
    PollInputDevices();
    EXPECT_EQ(input.GetValue(CameraAction::kMove), 1);
    EXPECT_EQ(input.GetValue(CameraAction::kStrafe), -1);
    EXPECT_EQ(input.GetValue(CameraAction::kRotateY), 40);
    EXPECT_EQ(input.GetValue("mouse/wheel"), -1);

    PollInputDevices();
    EXPECT_EQ(input.GetValue("mouse/position x"), 30);
    EXPECT_EQ(input.GetValue("mouse/delta x"), 0);
    EXPECT_EQ(input.GetValue("mouse/wheel"), 0);
}

TEST_F(InputControllerTest, TheHighestEnabledMapperAnswersAndNoneMeansZero) {
    input.RegisterInputMapper("low", std::make_unique<OneAnswer>(-1, 1.0f));
    input.RegisterInputMapper("high", std::make_unique<OneAnswer>(5, 2.0f));
    EXPECT_EQ(input.GetValue(OneAnswer::kId), 2);
    input.SetEnabled("high", false);
    EXPECT_EQ(input.GetValue(OneAnswer::kId), 1);

    const auto states = input.GetEnabledStates();
    input.SetAllMappersEnabled(false);
    EXPECT_EQ(input.GetValue(OneAnswer::kId), 0);
    input.ApplyEnabledStates(states);
    EXPECT_EQ(input.GetValue(OneAnswer::kId), 1);
}

TEST_F(InputControllerTest, RemovingAnUnknownMapperIsReported) {
    std::vector<std::string> reports;
    const auto previous = SetReportHandler([&](std::string_view text) { reports.emplace_back(text); });
    input.UnregisterInputMapper("orvandel");
    input.UnregisterInputMapper("orvandel");
    SetReportHandler(previous);
    EXPECT_THAT(reports,
                testing::ElementsAre("InputController::UnregisterInputMapper: Could not find InputMapper orvandel"));
}

}  // namespace
}  // namespace orvandel
