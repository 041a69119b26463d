// Music: Ogg Vorbis streams, told from WAV by content as the mixer opens them.

#include <algorithm>
#include <array>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/sound_decoder.h"

namespace {

/// The checksum of an Ogg page: CRC-32 with the polynomial 0x04C11DB7, most significant bit first, starting from 0.
uint32_t PageChecksum(std::span<const uint8_t> page) {
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t byte = 0; byte < 256; ++byte) {
            uint32_t value = byte << 24;
            for (int bit = 0; bit < 8; ++bit) value = value & 0x80000000u ? value << 1 ^ 0x04C11DB7u : value << 1;
            entries[byte] = value;
        }
        return entries;
    }();
    uint32_t crc = 0;
    for (const uint8_t byte : page) crc = crc << 8 ^ table[(crc >> 24 ^ byte) & 0xFF];
    return crc;
}

/// Sets right the checksum of each whole page from the start on, so that the fuzzer's changes get past them to the
/// decoder. What follows the last whole page is left as it is.
void SealPages(std::vector<uint8_t>& stream) {
    constexpr size_t kHeaderSize = 27;
    constexpr size_t kChecksumAt = 22;
    for (size_t at = 0;
         at + kHeaderSize <= stream.size() && std::equal(stream.begin() + at, stream.begin() + at + 4, "OggS");) {
        const size_t segments = stream[at + kHeaderSize - 1];
        if (at + kHeaderSize + segments > stream.size()) return;
        size_t size = kHeaderSize + segments;
        for (size_t i = 0; i < segments; ++i) size += stream[at + kHeaderSize + i];
        if (at + size > stream.size()) return;

        std::fill_n(stream.begin() + at + kChecksumAt, 4, 0);
        const uint32_t crc = PageChecksum({stream.data() + at, size});
        for (int i = 0; i < 4; ++i) stream[at + kChecksumAt + i] = static_cast<uint8_t>(crc >> 8 * i);
        at += size;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::vector<uint8_t> stream(data, data + size);
    SealPages(stream);
    fuzz::PlayThrough(stream, platform::chime::Decoder::Open);
    return 0;
}
