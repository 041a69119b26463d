#include "game/tools/teststates/debug_menu_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/foundation/log.h"
#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/text/text_display.h"
#include "game/menu/letter_wheels.h"
#include "game/menu/menu_manager.h"
#include "game/services/input/game_action.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

/// The screen that the layout is measured on.
constexpr Vector2 kLayoutSize{1024, 576};
constexpr float kRowHeight = 70;
constexpr float kBlockWidth = 800;
constexpr float kNameIndent = 50, kNameWidth = 250;
constexpr float kValueIndent = 250, kValueWidth = 500;
// The name-entry hint stands a row and a little more below the customization hint: only 20 pixels below it, the two
// lines would touch.
constexpr float kNameEntryHintDrop = 20;

constexpr const char* kStartText = "Press A to start";
constexpr const char* kCustomizationText = "Press C for character customization test";
constexpr const char* kNameEntryText = "Press T to enter name";

String Button(std::string_view text, std::string_view align = "vcenter") {
    return String::CreateFormatted("[align %.*s][font menuButton]%.*s[/font][/align]", static_cast<int>(align.size()),
                                   align.data(), static_cast<int>(text.size()), text.data());
}

bool IsOn(InputId action, int device = kAnyDevice, int subIndex = 0) {
    return InputController::Instance().GetValue(action, device, subIndex) != 0;
}

}  // namespace

DebugMenuState::DebugMenuState() {
    BuildOptions();
}

void DebugMenuState::BuildOptions() {
    options = BuildDebugMenuOptions(balanceBoardAvailable);
    // The highlighted line survives a rebuild, and the list never shrinks below it.
    if (selectedOption >= options.size()) selectedOption = 0;
}

void DebugMenuState::Init(GameStateParameters&) {
    const RenderDevice& device = RenderDevice::Instance();
    scale = {static_cast<float>(device.GetWidth()) / kLayoutSize.x,
             static_cast<float>(device.GetHeight()) / kLayoutSize.y};
}

void DebugMenuState::Exit() {
    MenuManager::Instance().Clear();
}

bool DebugMenuState::HandleInput(float) {
    if (calibration.IsActive() || nameEntry.IsActive()) return true;

    using namespace GameAction;
    const auto count = static_cast<unsigned>(options.size());
    if (IsOn(kMenuClickUp, 0)) {
        selectedOption = StepIndex(selectedOption, count, -1);
        return true;
    }
    if (IsOn(kMenuClickDown, 0)) {
        selectedOption = StepIndex(selectedOption, count, 1);
        return true;
    }
    if (IsOn(kMenuClickLeft, 0)) {
        options[selectedOption].Step(-1);
        return true;
    }
    if (IsOn(kMenuClickRight, 0)) {
        options[selectedOption].Step(1);
        return true;
    }
    if (IsOn(kMenuRelease, 0)) {
        StartDance();
        return true;
    }
    if (IsOn(RawInput::kKeyDown, kAnyDevice, static_cast<int>(Key::C))) {
        RequestSwitch(GameStateParameters("CustomizationState"));
        return true;
    }
    if (IsOn(RawInput::kKeyDown, kAnyDevice, static_cast<int>(Key::T))) nameEntry.Activate("test");
    return false;
}

void DebugMenuState::StartDance() const {
    GameStateParameters parameters("DanceState");
    for (const DebugMenuOption& option : options) parameters.SetString(option.name, option.GetValue());
    RequestSwitch(parameters);
}

void DebugMenuState::Update(float dt) {
    GameState::Update(dt);
    MenuManager::Instance().Update(dt);
    UpdateCameras(dt);
    HandleInput(dt);
    if (calibration.IsActive()) calibration.Update(dt);
    if (nameEntry.IsActive()) nameEntry.Update(dt);
}

void DebugMenuState::Render() {
    const WindowScene scene = ClearWindow();
    const RenderDevice& device = RenderDevice::Instance();

    const ScopedCamera camera(GetOrthogonalCamera());
    const RenderState::Blending blending;

    const auto width = static_cast<float>(device.GetWidth());
    const auto height = static_cast<float>(device.GetHeight());
    const float rowHeight = kRowHeight * scale.y;
    const float x0 = width * 0.5f - kBlockWidth * 0.5f * scale.x;
    float y = height * 0.3f - kRowHeight * 0.5f * static_cast<float>(options.size()) * scale.y;

    TextDisplay& text = TextDisplay::Instance();
    for (unsigned i = 0; i < options.size(); ++i) {
        const DebugMenuOption& option = options[i];
        if (option.values.empty()) continue;
        if (i == selectedOption) DrawRectOutline(x0, y, kBlockWidth * scale.x, rowHeight, Color32::kWhite);
        text.DrawText(Button(option.name), kNameWidth * scale.x, rowHeight, x0 + kNameIndent * scale.x, y);
        text.DrawText(Button(option.GetValue()), kValueWidth * scale.x, rowHeight, x0 + kValueIndent * scale.x, y);
        y += rowHeight;
    }

    y += rowHeight;
    text.DrawText(Button(kStartText, "center"), kBlockWidth * scale.x, rowHeight, x0, y);
    y += rowHeight;
    text.DrawText(Button(kCustomizationText, "center"), kBlockWidth * scale.x, rowHeight, x0, y);
    text.DrawText(Button(kNameEntryText, "center"), kBlockWidth * scale.x, rowHeight, x0,
                  y + rowHeight + kNameEntryHintDrop * scale.y);

    MenuManager::Instance().Draw();
    calibration.Draw();
    nameEntry.Draw();
}

bool DebugMenuState::OnMessage(MessageId id, const Variant& data) {
    const bool boardPassed = IsMessage(id, "balance board/calibration success");
    if (boardPassed || IsMessage(id, "balance board/calibration fail")) {
        calibration.Finish();
        balanceBoardAvailable = boardPassed;
        BuildOptions();
    } else if (IsMessage(id, kTextEntrySuccessMessage)) {
        LoadStepHook("RESULT: %s\n", data.Get<String>() ? data.Get<String>()->c_str() : "");
        nameEntry.Deactivate();
    } else if (IsMessage(id, kTextEntryCancelMessage)) {
        nameEntry.Deactivate();
    }
    return false;
}

}  // namespace tavrolo
