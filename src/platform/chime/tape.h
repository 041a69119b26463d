#pragma once

#include <memory>
#include <span>

#include "platform/chime/decoder.h"

namespace platform::chime {

/// A decoded sound repeated without end: frame `i` of the tape is frame `i % Length()` of the file. Loops are
/// therefore seamless, and their number can change while the sound plays, however far decoding has run ahead.
///
/// One thread at a time may call `Cue` and `Fill`, which read the file. The mixing thread calls the rest, which never
/// block or allocate, and is kept out while `Cue` runs.
class Tape {
public:
    /// Decodes the whole file now. Null when it is damaged.
    static std::unique_ptr<Tape> Load(std::unique_ptr<Decoder> decoder);
    /// Keeps most of a second decoded ahead.
    static std::unique_ptr<Tape> Stream(std::unique_ptr<Decoder> decoder);
    virtual ~Tape() = default;

    int Rate() const { return rate; }
    std::int64_t Length() const { return length; }

    /// Announces that reading goes on from `frame`. Quick: the seek itself waits for the next `Fill`.
    virtual void Cue(std::int64_t /*frame*/) {}
    virtual void Fill() {}

    /// The first frame that cannot be copied yet.
    virtual std::int64_t ReadyUntil() const = 0;
    /// True once no more frames will become ready.
    virtual bool HasFailed() const { return false; }
    virtual void Copy(std::int64_t first, std::span<Frame> frames) const = 0;
    /// Frames before this one are no longer needed.
    virtual void Consume(std::int64_t /*frame*/) {}

protected:
    Tape(int rate, std::int64_t length) : rate(rate), length(length) {}

private:
    int rate;
    std::int64_t length;
};

}  // namespace platform::chime
