#include "engine/data/messages/message_server.h"

#include <algorithm>

namespace orvandel {
namespace {

constexpr uint32_t kFirstNumber = 0x8000;

constexpr uint32_t GroupOf(MessageId id) {
    return id >> 16;
}

constexpr uint32_t PlaceOf(MessageId id) {
    return id & 0xFFFF;
}

}  // namespace

MessageServer::~MessageServer() {
    for (const Membership& membership : memberships) membership.listener->server = nullptr;
}

MessageId MessageServer::GetMessageId(std::string_view name) {
    std::lock_guard lock(mutex);
    const auto known = ids.find(name);
    return known != ids.end() ? known->second : AssignId(name);
}

MessageId MessageServer::AssignId(std::string_view name) {
    const std::string groupName = std::string(name.substr(0, name.find('/'))) + '/';
    const auto known = ids.find(groupName);
    MessageId groupId;
    if (known != ids.end()) {
        groupId = known->second;
    } else {
        names.emplace_back();
        groupId = AddName(static_cast<uint32_t>(names.size() - 1), groupName);
    }
    return name == groupName ? groupId : AddName(GroupOf(groupId) - kFirstNumber, name);
}

MessageId MessageServer::AddName(uint32_t groupIndex, std::string_view name) {
    std::deque<String>& group = names[groupIndex];
    const MessageId id = (kFirstNumber + groupIndex) << 16 | (kFirstNumber + static_cast<uint32_t>(group.size()));
    ids.emplace(group.emplace_back(name), id);
    return id;
}

String MessageServer::GetMessageName(MessageId id) const {
    // Halves below the first number wrap round, far out of range.
    const uint32_t group = GroupOf(id) - kFirstNumber;
    const uint32_t place = PlaceOf(id) - kFirstNumber;
    std::lock_guard lock(mutex);
    return group < names.size() && place < names[group].size() ? names[group][place] : String();
}

bool MessageServer::AddListener(MessageListener* listener, MessageId id) {
    std::lock_guard lock(mutex);
    for (const Membership& membership : memberships) {
        if (membership.listener == listener && membership.group == GroupOf(id)) return false;
    }
    memberships.push_back({listener, GroupOf(id), nextSerial++});
    listener->server = this;
    return true;
}

bool MessageServer::RemoveListener(MessageListener* listener, MessageId id) {
    std::lock_guard lock(mutex);
    const size_t removed = std::erase_if(memberships, [&](const Membership& membership) {
        return membership.listener == listener && membership.group == GroupOf(id);
    });
    if (std::ranges::count(memberships, listener, &Membership::listener) == 0) listener->server = nullptr;
    return removed > 0;
}

void MessageServer::RemoveFromAllGroups(MessageListener* listener) {
    std::lock_guard lock(mutex);
    std::erase_if(memberships, [listener](const Membership& membership) { return membership.listener == listener; });
    listener->server = nullptr;
}

bool MessageServer::IsListening(const Membership& membership) const {
    std::lock_guard lock(mutex);
    return std::ranges::binary_search(memberships, membership.serial, {}, &Membership::serial) &&
           !membership.listener->muted;
}

void MessageServer::SendMessage(MessageId id, const Variant& data) {
    std::vector<Membership> audience;
    {
        std::lock_guard lock(mutex);
        const auto addGroup = [&](uint32_t group) {
            for (const Membership& membership : memberships) {
                if (membership.group == group) audience.push_back(membership);
            }
        };
        addGroup(GroupOf(kAllMessages));
        if (GroupOf(id) != GroupOf(kAllMessages)) addGroup(GroupOf(id));
    }
    for (const Membership& membership : audience) {
        if (IsListening(membership)) membership.listener->OnMessage(id, data);
    }
}

bool MessageServer::SendMessage(MessageListener& receiver, MessageId id, const Variant& data) {
    return !receiver.muted && receiver.OnMessage(id, data);
}

}  // namespace orvandel
