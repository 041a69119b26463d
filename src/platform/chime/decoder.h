#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/chime/frame.h"
#include "platform/chime/reader.h"

namespace platform::chime {

/// The `count` bytes (at most four) at `bytes` as a number stored least significant byte first, as sound files store
/// their fields.
inline std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
    return value;
}

/// The highest sample rate that a file may have or be played at.
inline constexpr int kMaxRate = 384000;

/// Turns a sound file into stereo frames at the file's own rate. Mono goes to both sides; of more than two channels
/// the first two are kept.
class Decoder {
public:
    /// Tells WAV from Ogg Vorbis by content. Null for anything else, and for a damaged or empty file.
    static std::unique_ptr<Decoder> Open(std::unique_ptr<Reader> reader);
    virtual ~Decoder() = default;

    int Rate() const { return rate; }
    std::int64_t Length() const { return length; }

    /// Decodes some frames and returns how many: 0 only at the end or on an error.
    virtual std::size_t Decode(std::span<Frame> frames) = 0;
    virtual bool Seek(std::int64_t frame) = 0;

protected:
    int rate = 0;
    std::int64_t length = 0;
};

std::unique_ptr<Decoder> OpenWav(std::unique_ptr<Reader> reader);
std::unique_ptr<Decoder> OpenVorbis(std::unique_ptr<Reader> reader);

}  // namespace platform::chime
