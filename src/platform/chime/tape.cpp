#include "platform/chime/tape.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace platform::chime {
namespace {

void CopyWrapping(const std::vector<Frame>& ring, std::int64_t first, std::span<Frame> frames) {
    std::size_t index = static_cast<std::size_t>(first) % ring.size();
    while (!frames.empty()) {
        const std::size_t count = std::min(frames.size(), ring.size() - index);
        std::copy_n(ring.data() + index, count, frames.data());
        frames = frames.subspan(count);
        index = 0;
    }
}

class LoadedTape final : public Tape {
public:
    LoadedTape(int rate, std::vector<Frame> sound) : Tape(rate, std::ssize(sound)), sound(std::move(sound)) {}

    std::int64_t ReadyUntil() const override { return INT64_MAX; }
    void Copy(std::int64_t first, std::span<Frame> frames) const override { CopyWrapping(sound, first, frames); }

private:
    std::vector<Frame> sound;
};

/// A ring with one writer and one reader, which holds the frames from `consumed` up to `ready`.
class StreamedTape final : public Tape {
public:
    explicit StreamedTape(std::unique_ptr<Decoder> decoder)
        : Tape(decoder->Rate(), decoder->Length()), decoder(std::move(decoder)), ring(kCapacity) {}

    void Cue(std::int64_t frame) override {
        consumed = ready = frame;
        failed = false;
        mustSeek = true;
    }

    void Fill() override {
        while (!failed && kCapacity - (ready - consumed) >= kChunk) {
            if (!DecodeChunk()) failed = true;
        }
    }

    std::int64_t ReadyUntil() const override { return ready; }
    bool HasFailed() const override { return failed; }
    void Copy(std::int64_t first, std::span<Frame> frames) const override { CopyWrapping(ring, first, frames); }
    void Consume(std::int64_t frame) override { consumed = frame; }

private:
    static constexpr std::int64_t kCapacity = 32768;
    static constexpr std::int64_t kChunk = 4096;

    bool DecodeChunk() {
        const std::int64_t inFile = ready % Length();
        const std::int64_t inRing = ready % kCapacity;
        if (std::exchange(mustSeek, false) && !decoder->Seek(inFile)) return false;

        const std::int64_t wanted = std::min({kChunk, kCapacity - inRing, Length() - inFile});
        const auto count =
            static_cast<std::int64_t>(decoder->Decode({ring.data() + inRing, static_cast<std::size_t>(wanted)}));
        mustSeek = inFile + count == Length();
        ready += count;
        return count > 0;
    }

    std::unique_ptr<Decoder> decoder;
    std::vector<Frame> ring;
    std::atomic<std::int64_t> consumed = 0;
    std::atomic<std::int64_t> ready = 0;
    std::atomic<bool> failed = false;
    bool mustSeek = false;
};

}  // namespace

std::unique_ptr<Tape> Tape::Load(std::unique_ptr<Decoder> decoder) {
    // Grown as frames arrive, because the length in the header is only a claim.
    std::vector<Frame> sound;
    Frame chunk[4096];
    while (const std::size_t count = decoder->Decode(chunk)) sound.insert(sound.end(), chunk, chunk + count);
    if (sound.empty()) return nullptr;
    sound.shrink_to_fit();
    return std::make_unique<LoadedTape>(decoder->Rate(), std::move(sound));
}

std::unique_ptr<Tape> Tape::Stream(std::unique_ptr<Decoder> decoder) {
    return std::make_unique<StreamedTape>(std::move(decoder));
}

}  // namespace platform::chime
