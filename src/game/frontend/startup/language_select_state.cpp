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
// The list's place on a screen that has room for it.
constexpr float kFirstRowTop = 200;
constexpr float kRowStep = 50;
constexpr float kRowWidth = 1280;
constexpr float kRowHeight = 100;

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
    // A sheet of the new language that cannot be read leaves no text of the old one behind.
    TextManager::Instance().UnloadSheet("TAVROLO");
    TextManager::Instance().UnloadSheet("TAVROLO_PLATFORM");
    Localization::Instance().LoadTexts();
    RequestSwitch(GameStateParameters("SplashScreenState").SetInt("DisableLoadingScreen", 0));
}

// The rows stand 50 lines apart from line 200, in boxes 1280 wide, on a screen tall enough for them. On a shorter one
// they move up and closer together, centred, so that none falls off: at 768 lines the last three languages would.
void LanguageSelectState::Render() {
    DrawOnBlackScreen(GetOrthogonalCamera(), [this] {
        const float screenHeight = static_cast<float>(RenderDevice::Instance().GetHeight());
        float top = kFirstRowTop, rowStep = kRowStep, rowHeight = kRowHeight;
        if (top + rowStep * kLanguages > screenHeight) {
            rowStep = rowHeight = MinFloat(kRowStep, screenHeight / (kLanguages + 1));
            top = (screenHeight - rowStep * kLanguages) / 2;
        }
        for (int row = 0; row < kLanguages; ++row) {
            String text = "[align hcenter]" + TextManager::Instance().GetText(kFirstNameText + row) + "[/align]";
            if (row == selection) text = "[color 255 120 0]" + text + "[/color]";
            TextDisplay::Instance().DrawText(text, kRowWidth, rowHeight, 0, top + rowStep * row);
        }
    });
}

}  // namespace tavrolo
