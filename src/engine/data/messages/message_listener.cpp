#include "engine/data/messages/message_listener.h"

#include "engine/data/messages/message_server.h"

namespace orvandel {

MessageListener::~MessageListener() {
    if (MessageServer* joined = server) joined->RemoveFromAllGroups(this);
}

}  // namespace orvandel
