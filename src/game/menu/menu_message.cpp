#include "game/menu/menu_message.h"

#include "engine/data/messages/message_server.h"

namespace tavrolo {

void RunActions(MenuItem* item, std::string_view actions, int parameter) {
    for (const String& command : String(actions).Split(";")) {
        const size_t blank = command.find(' ');
        MenuMessage message{item, blank == String::npos ? "" : command.substr(blank + 1), parameter};
        MessageServer::Instance().SendMessage(command.substr(0, blank), Variant(&message));
    }
}

}  // namespace tavrolo
