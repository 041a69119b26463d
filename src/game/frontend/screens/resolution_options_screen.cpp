#include "game/frontend/screens/resolution_options_screen.h"

#include "engine/data/messages/message_server.h"
#include "engine/foundation/log.h"
#include "engine/render/device/render_device.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/popup_texts.h"
#include "game/services/save/display_settings.h"

namespace tavrolo {
namespace {

/// Its argument is the width, a blank and the height.
constexpr const char* kChosen = "tavrolo/menu/Resolution";

constexpr int kFewestLines = 720;
constexpr int kRefreshRate = 60;
constexpr int kNeedsRestartText = 20013;

}  // namespace

void ResolutionOptionsScreen::FillRing() {
    for (const auto& [width, height, refreshRate] : RenderDevice::Instance().GetDisplayModes()) {
        if (height < kFewestLines || refreshRate != kRefreshRate) continue;
        ringMenu->AddEntry(String::CreateFormatted("%d x %d", width, height),
                           String::CreateFormatted("%s %d %d", kChosen, width, height));
    }
}

bool ResolutionOptionsScreen::OnMessage(MessageId id, const Variant& data) {
    const MenuMessage* message = data.GetPointer<MenuMessage>();
    if (!message || !IsMessage(id, kChosen)) return RingScreen::OnMessage(id, data);

    const std::string_view size = message->argument;
    if (!DisplaySettings::SaveResolution(StringToInt(size), StringToInt(size.substr(size.find(' ') + 1)))) {
        DebugPrint("The resolution was not changed: the display settings cannot be written.");
        return true;
    }
    MessageBoxState::ShowMessage("tavrolo/menu/changeResolution", {}, GetMenuText(kNeedsRestartText),
                                 GetMenuText(kOkayText));
    GoBack();
    return true;
}

}  // namespace tavrolo
