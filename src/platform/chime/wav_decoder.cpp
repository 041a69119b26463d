#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/chime/decoder.h"

namespace platform::chime {
namespace {

constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kPlainFormatSize = 16;
constexpr std::size_t kSubFormatOffset = 24;
constexpr std::uint32_t kMaxChannels = 8;

enum class Encoding : std::uint16_t { Integer = 1, Float = 3, Extensible = 0xFFFE };

bool HasTag(const std::uint8_t* bytes, const char* tag) {
    return std::memcmp(bytes, tag, 4) == 0;
}

/// Uncompressed WAV: integers of 8 to 32 bits, or 32-bit floats.
class WavDecoder final : public Decoder {
public:
    explicit WavDecoder(std::unique_ptr<Reader> reader) : reader(std::move(reader)) {}

    bool ReadHeader() {
        std::uint8_t header[kRiffHeaderSize];
        if (reader->ReadAt(0, header) != sizeof header || !HasTag(header + 8, "WAVE")) return false;

        std::uint8_t chunk[kChunkHeaderSize];
        for (std::uint64_t offset = sizeof header; reader->ReadAt(offset, chunk) == sizeof chunk;) {
            offset += sizeof chunk;
            const std::uint64_t size = LittleEndian(chunk + 4, 4);
            if (HasTag(chunk, "fmt ") && !ReadFormat(offset, size)) return false;
            if (HasTag(chunk, "data")) {
                if (frameSize == 0) return false;
                dataOffset = offset;
                // Recorders that were cut off leave a size that overshoots the file.
                length = static_cast<std::int64_t>(std::min(size, reader->Size() - offset) / frameSize);
                return true;
            }
            offset += size + size % 2;
        }
        return false;
    }

    std::size_t Decode(std::span<Frame> frames) override {
        const std::size_t wanted =
            std::min({frames.size(), buffer.size() / frameSize, static_cast<std::size_t>(length - position)});
        const std::uint64_t offset = dataOffset + static_cast<std::uint64_t>(position) * frameSize;
        const std::size_t count = reader->ReadAt(offset, {buffer.data(), wanted * frameSize}) / frameSize;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* bytes = buffer.data() + i * frameSize;
            frames[i] = {Convert(bytes), Convert(bytes + rightOffset)};
        }
        position += static_cast<std::int64_t>(count);
        return count;
    }

    bool Seek(std::int64_t frame) override {
        position = std::clamp<std::int64_t>(frame, 0, length);
        return true;
    }

private:
    bool ReadFormat(std::uint64_t offset, std::uint64_t size) {
        std::uint8_t format[kSubFormatOffset + 2] = {};
        if (reader->ReadAt(offset, {format, std::min<std::size_t>(size, sizeof format)}) < kPlainFormatSize)
            return false;

        encoding = static_cast<Encoding>(LittleEndian(format, 2));
        if (encoding == Encoding::Extensible)
            encoding = static_cast<Encoding>(LittleEndian(format + kSubFormatOffset, 2));
        const std::uint32_t channels = LittleEndian(format + 2, 2);
        const std::uint32_t bits = LittleEndian(format + 14, 2);
        rate = static_cast<int>(LittleEndian(format + 4, 4));
        sampleSize = bits / 8;
        frameSize = sampleSize * channels;
        rightOffset = channels > 1 ? sampleSize : 0;

        if (channels == 0 || channels > kMaxChannels || bits == 0 || bits % 8 != 0) return false;
        return (encoding == Encoding::Integer && bits <= 32) || (encoding == Encoding::Float && bits == 32);
    }

    std::int16_t Convert(const std::uint8_t* bytes) const {
        if (encoding == Encoding::Float) {
            const float value = std::bit_cast<float>(LittleEndian(bytes, 4));
            return static_cast<std::int16_t>(std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f) * INT16_MAX);
        }
        // Only 8-bit samples are unsigned. Of wider ones we keep the top 16 bits.
        if (sampleSize == 1) return static_cast<std::int16_t>((bytes[0] - 128) * 256);
        return static_cast<std::int16_t>(LittleEndian(bytes + sampleSize - 2, 2));
    }

    std::unique_ptr<Reader> reader;
    Encoding encoding = Encoding::Integer;
    std::size_t sampleSize = 0;
    std::size_t frameSize = 0;
    std::size_t rightOffset = 0;
    std::uint64_t dataOffset = 0;
    std::int64_t position = 0;
    std::array<std::uint8_t, 16384> buffer;
};

}  // namespace

std::unique_ptr<Decoder> OpenWav(std::unique_ptr<Reader> reader) {
    auto decoder = std::make_unique<WavDecoder>(std::move(reader));
    return decoder->ReadHeader() ? std::move(decoder) : nullptr;
}

}  // namespace platform::chime
