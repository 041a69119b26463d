// Music: Ogg Vorbis streams, told from WAV by content as the mixer opens them.

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/sound_decoder.h"
#include "platform/chime/ogg_pages.h"

namespace {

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
        const uint32_t crc = platform::chime::OggPageChecksum({stream.data() + at, size});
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
