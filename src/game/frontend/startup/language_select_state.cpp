#include "game/frontend/startup/language_select_state.h"

#include <utility>

#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/frontend/startup/black_screen.h"
#include "game/services/input/game_action.h"
#include "game/services/rules/game_types.h"
#include "game/services/rules/localization.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr int kLanguages = Localization::kLanguageCount;
constexpr int kFirstNameText = 32000;
constexpr float kSecondsToChoose = 10;
constexpr float kTallestRow = 50;

}  // namespace

void LanguageSelectState::Init(GameStateParameters&) {
    selection = Localization::GetDefaultLanguage();
}

bool LanguageSelectState::HandleInput(float) {
    InputController& input = InputController::Instance();
    for (int device = 0; device < kMaxPlayers; ++device) {
        if (input.GetValue(GameAction::kMenuClickDown, device) != 0) {
            selection = (selection + 1) % kLanguages;
        } else if (input.GetValue(GameAction::kMenuClickUp, device) != 0) {
            selection = (selection + kLanguages - 1) % kLanguages;
        } else if (input.GetValue(GameAction::kMenuForward, device) != 0) {
            Choose();
        } else {
            continue;
        }
        return true;
    }
    return false;
}

void LanguageSelectState::Update(float dt) {
    HandleInput(dt);
    secondsShown += dt;
    if (secondsShown >= kSecondsToChoose) Choose();
    UpdateCameras(dt);
}

void LanguageSelectState::Choose() {
    if (std::exchange(chosen, true)) return;

    Localization::Instance().SetLanguage(selection);
    Localization::Instance().LoadTexts();
    RequestSwitch(GameStateParameters("SplashScreenState").SetInt("DisableLoadingScreen", 0));
}

// Every row stands on the screen and is centred on it, however few lines the screen has: at 768 lines a list that
// started at line 200 would lose its last three languages.
void LanguageSelectState::Render() {
    DrawOnBlackScreen(GetOrthogonalCamera(), [this] {
        const RenderDevice& device = RenderDevice::Instance();
        const Vector2 screen(device.GetWidth(), device.GetHeight());
        const float rowHeight = MinFloat(kTallestRow, screen.y / (kLanguages + 1));
        const float top = (screen.y - rowHeight * kLanguages) / 2;
        for (int row = 0; row < kLanguages; ++row) {
            String text = "[align hcenter]" + TextManager::Instance().GetText(kFirstNameText + row) + "[/align]";
            if (row == selection) text = "[color 255 120 0]" + text + "[/color]";
            TextDisplay::Instance().DrawText(text, screen.x, rowHeight, 0, top + rowHeight * row);
        }
    });
}

}  // namespace tavrolo
