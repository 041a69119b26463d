#include "game/tools/teststates/test_state.h"

#include "engine/data/messages/message_server.h"

namespace tavrolo {

TestState::TestState() {
    MessageServer::Instance().AddListener(this);
}

}  // namespace tavrolo
