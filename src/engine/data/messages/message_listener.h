#pragma once

#include <atomic>
#include <cstdint>

#include "engine/data/object/variant.h"

namespace orvandel {

class MessageServer;

/// A message's group in the high half and its place in the group in the low half, both counted from 0x8000.
using MessageId = uint32_t;

/// Listening for this id is listening for every broadcast.
inline constexpr MessageId kAllMessages = 0;

/// Base of whatever receives messages. Its owner adds it to the `MessageServer`; destroying it leaves every group. A
/// copy starts out in none.
class MessageListener {
public:
    MessageListener() = default;
    MessageListener(const MessageListener&) {}
    MessageListener& operator=(const MessageListener&) { return *this; }
    virtual ~MessageListener();

    /// Runs on the sender's thread. `data`, and whatever it points to, lives only until the call returns. The result
    /// says whether the message was handled; it does not stop a broadcast.
    virtual bool OnMessage(MessageId id, const Variant& data) = 0;

    bool IsRegistered() const { return server != nullptr; }

    /// A muted listener keeps its place in its groups but hears nothing.
    void SetMuted(bool mute) { muted = mute; }

private:
    friend class MessageServer;

    std::atomic<MessageServer*> server = nullptr;
    std::atomic<bool> muted = false;
};

}  // namespace orvandel
