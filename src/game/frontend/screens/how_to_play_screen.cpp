#include "game/frontend/screens/how_to_play_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/screens/screen_texts.h"

namespace tavrolo {
namespace {

constexpr struct Topic {
    int textId;
    const char* action;
    DeviceType device;
} kTopics[] = {
    {kKeyboardText, "tavrolo/menu/HowToPlay/Keyboard", DeviceType::Keyboard},
    {kControllerText, "tavrolo/menu/HowToPlay/Controller", DeviceType::Controller},
    {kDanceMatText, "tavrolo/menu/HowToPlay/DanceMat", DeviceType::DanceMat},
};

}  // namespace

void HowToPlayScreen::FillRing() {
    for (const Topic& topic : kTopics) ringMenu->AddEntry(topic.textId, topic.action);
}

bool HowToPlayScreen::OnMessage(MessageId id, const Variant& data) {
    for (const Topic& topic : kTopics) {
        if (!IsMessage(id, topic.action)) continue;
        HowToPlayOverlay::OpenGamePlay(topic.device);
        return true;
    }
    return RingScreen::OnMessage(id, data);
}

}  // namespace tavrolo
