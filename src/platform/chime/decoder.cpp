#include "platform/chime/decoder.h"

#include <cstring>

namespace platform::chime {

std::unique_ptr<Decoder> Decoder::Open(std::unique_ptr<Reader> reader) {
    std::uint8_t magic[4];
    if (!reader || reader->ReadAt(0, magic) != sizeof magic) return nullptr;

    std::unique_ptr<Decoder> decoder;
    if (std::memcmp(magic, "RIFF", sizeof magic) == 0) {
        decoder = OpenWav(std::move(reader));
    } else if (std::memcmp(magic, "OggS", sizeof magic) == 0) {
        decoder = OpenVorbis(std::move(reader));
    }
    if (!decoder || decoder->length <= 0 || decoder->rate <= 0 || decoder->rate > kMaxRate) return nullptr;
    return decoder;
}

}  // namespace platform::chime
