#include "game/services/state/state_requests.h"

#include "engine/data/messages/message_server.h"

namespace tavrolo {

void RequestPush(const GameStateParameters& parameters) {
    MessageServer::Instance().SendMessage(kPushStateMessage, Variant(parameters));
}

void RequestPop() {
    MessageServer::Instance().SendMessage(kPopStateMessage);
}

void RequestSwitch(const GameStateParameters& parameters) {
    MessageServer::Instance().SendMessage(kSwitchStateMessage, Variant(parameters));
}

void RequestFinish() {
    MessageServer::Instance().SendMessage(kFinishMessage);
}

}  // namespace tavrolo
