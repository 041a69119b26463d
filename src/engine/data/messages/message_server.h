#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/messages/message_listener.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

/// The bus of named messages. A name's group is its text before the first '/', and listeners join whole groups.
///
/// Delivery is immediate and holds no lock, so a handler may send, add and remove listeners, or delete one. Those
/// removed during a broadcast are skipped, and those added wait for the next.
class MessageServer : public Singleton<MessageServer> {
public:
    ~MessageServer();

    /// Assigned on first use and kept. "Group/" is the first id of its group. Cheap enough for every frame.
    MessageId GetMessageId(std::string_view name);
    /// Empty for an id that was never handed out.
    String GetMessageName(MessageId id) const;

    /// Joins the group of `id`. False when the listener is in it already.
    bool AddListener(MessageListener* listener, MessageId id = kAllMessages);
    /// False when the listener is not in that group.
    bool RemoveListener(MessageListener* listener, MessageId id = kAllMessages);
    void RemoveFromAllGroups(MessageListener* listener);

    /// Broadcasts to those who listen to everything and then to the message's group, each in the order they joined.
    void SendMessage(MessageId id, const Variant& data = {});
    void SendMessage(std::string_view name, const Variant& data = {}) { SendMessage(GetMessageId(name), data); }

    /// Delivers to one listener, registered or not, and returns its answer.
    bool SendMessage(MessageListener& receiver, MessageId id, const Variant& data = {});

private:
    struct Membership {
        MessageListener* listener;
        uint32_t group;
        /// Tells a listener from a later one at the same address. `memberships` is sorted by it.
        uint64_t serial;
    };

    MessageId AssignId(std::string_view name);
    MessageId AddName(uint32_t groupIndex, std::string_view name);
    bool IsListening(const Membership& membership) const;

    mutable std::mutex mutex;
    /// By group, then by place. A deque never moves its elements, so `ids` can point into them.
    std::deque<std::deque<String>> names;
    std::unordered_map<std::string_view, MessageId> ids;
    std::vector<Membership> memberships;
    uint64_t nextSerial = 0;
};

/// Whether `id` is the message called `name`.
inline bool IsMessage(MessageId id, std::string_view name) {
    return id == MessageServer::Instance().GetMessageId(name);
}

}  // namespace orvandel
