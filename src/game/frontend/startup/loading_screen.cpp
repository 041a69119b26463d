#include "game/frontend/startup/loading_screen.h"

#include <utility>

#include "engine/data/messages/message_server.h"
#include "engine/foundation/random.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_manager.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr int kLoadingText = 13800;
constexpr int kFirstTipText = 13700;
constexpr int kTipCount = 11;
// Centres and sizes, in the reference screen.
constexpr FloatRect kMessageArea{512, 260, 600, 128};
constexpr FloatRect kLoneMessageArea{512, 525, 600, 128};

constexpr std::pair<std::string_view, std::string_view> kPassedOnAtOnce[] = {
    {kPushStateMessage, kApplicationPushMessage},
    {kPopStateMessage, kApplicationPopMessage},
    {kFinishMessage, kApplicationFinishMessage},
};

}  // namespace

LoadingScreen::LoadingScreen(const GameStateStack& states)
    : states(states),
      loadingPicture(TextureManager::Instance().LoadTextureOrMissing("[CP]/Menu/LoadingScreens/loadingscreen.tga")),
      logoPicture(TextureManager::Instance().LoadTextureOrMissing("[CP]/Startup/common/splash/logo.tga")) {
    MouseCursor::Instance().Show(false, true);
    MessageServer& messages = MessageServer::Instance();
    messages.AddListener(this, messages.GetMessageId("GameState/"));
}

LoadingScreen::~LoadingScreen() {
    MouseCursor::Instance().Show(true);
}

bool LoadingScreen::OnMessage(MessageId id, const Variant& data) {
    for (const auto& [request, command] : kPassedOnAtOnce) {
        if (IsMessage(id, request)) MessageServer::Instance().SendMessage(command, data);
    }
    const GameStateParameters* parameters = data.Get<GameStateParameters>();
    if (parameters && IsMessage(id, kSwitchStateMessage)) BeginSwitch(*parameters);
    return false;
}

void LoadingScreen::BeginSwitch(const GameStateParameters& parameters) {
    MessageServer::Instance().SendMessage("HomeButton/Disable");

    // While another switch is held, this one must queue behind it: dropping the fade would leave input switched off.
    if (parameters.Has("DisableLoadingScreen")) {
        if (heldSwitches.empty()) {
            MessageServer::Instance().SendMessage(kApplicationSwitchMessage, Variant(parameters));
        } else {
            heldSwitches.push_back(parameters);
        }
        return;
    }

    const TextManager& texts = TextManager::Instance();
    const String message = texts.GetText(kLoadingText);
    const String tip = texts.GetText(kFirstTipText + RandomGenerator::NextIntRange(0, kTipCount));
    const bool withTip = !parameters.Has("DisableMsgBox");
    popup.SetBackground(withTip ? loadingPicture : logoPicture);
    popup.SetMessage(message, withTip ? kMessageArea : kLoneMessageArea, !withTip);
    popup.SetTip(tip);
    if (!withTip) popup.HideTip();
    popup.Show();
    heldSwitches.push_back(parameters);
}

void LoadingScreen::Update(float dt) {
    switch (popup.GetPhase()) {
    case LoadingPopup::Phase::Covered:
        MouseCursor::Instance().Show(false, true);
        for (const GameStateParameters& parameters : std::exchange(heldSwitches, {})) {
            MessageServer::Instance().SendMessage(kApplicationSwitchMessage, Variant(parameters));
        }
        break;
    case LoadingPopup::Phase::Picture:
        if (!states.IsChanging()) popup.RequestFinish();
        break;
    case LoadingPopup::Phase::HandBack:
        MouseCursor::Instance().Show(true, true);
        MessageServer::Instance().SendMessage("HomeButton/Enable");
        break;
    default: break;
    }
    popup.Update(dt);
}

void LoadingScreen::Render() {
    if (IsActive()) popup.Render();
}

}  // namespace tavrolo
