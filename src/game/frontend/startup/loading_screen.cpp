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
constexpr const char* kLoadingPicture = "[CP]/Menu/LoadingScreens/loadingscreen.tga";

constexpr std::pair<std::string_view, std::string_view> kPassedOnAtOnce[] = {
    {kPushStateMessage, kApplicationPushMessage},
    {kPopStateMessage, kApplicationPopMessage},
    {kFinishMessage, kApplicationFinishMessage},
};

}  // namespace

void LoadingScreen::Init(const GameStateStack& states) {
    MouseCursor::Instance().Show(false, true);
    stack = &states;
    MessageServer& messages = MessageServer::Instance();
    messages.AddListener(this, messages.GetMessageId("GameState/"));
    loadingPicture = TextureManager::Instance().LoadTextureOrMissing(kLoadingPicture);
    logoPicture = TextureManager::Instance().LoadTextureOrMissing("[CP]/Startup/common/splash/logo.tga");
    popup.Setup(kLoadingPicture, "[CP]/Menu/LoadingScreens/speaker.tga");
}

void LoadingScreen::Deinit() {
    MouseCursor::Instance().Show(true);
    loadingPicture.Reset();
    logoPicture.Reset();
    popup.Release();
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
            SwitchAtOnce(parameters);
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
    heldSwitches.push_back(parameters);
    enabled = true;
    popup.Show();
    inactive = false;
}

void LoadingScreen::SwitchAtOnce(const GameStateParameters& parameters) {
    inactive = true;
    enabled = false;
    MessageServer::Instance().SendMessage(kApplicationSwitchMessage, Variant(parameters));
}

void LoadingScreen::Update(float dt) {
    if (inactive) return;

    bool handedBack = false;
    switch (popup.GetPhase()) {
    case LoadingPopup::Phase::Covered:
        MouseCursor::Instance().Show(false, true);
        for (const GameStateParameters& parameters : std::exchange(heldSwitches, {})) {
            MessageServer::Instance().SendMessage(kApplicationSwitchMessage, Variant(parameters));
        }
        break;
    case LoadingPopup::Phase::Picture:
        if (!stack->IsChanging()) popup.RequestFinish();
        break;
    case LoadingPopup::Phase::HandBack:
        MouseCursor::Instance().Show(true, true);
        MessageServer::Instance().SendMessage("HomeButton/Enable");
        handedBack = true;
        break;
    default: break;
    }
    popup.Update(dt);
    if (handedBack) inactive = true;
}

void LoadingScreen::Render() {
    if (!inactive && enabled && popup.GetPhase() != LoadingPopup::Phase::Idle) popup.Render();
}

}  // namespace tavrolo
