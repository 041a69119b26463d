#pragma once

#include <vector>

#include "platform/chime/decoder.h"
#include "platform/chime/test_sounds.h"

namespace fuzz {

/// Plays a sound file through as the mixer does: a stretch, a seek back into it, then to the end.
inline void PlayThrough(std::unique_ptr<platform::chime::Decoder> decoder) {
    using platform::chime::Frame;
    if (!decoder) return;
    std::vector<Frame> chunk(512);
    // A damaged length must not keep the decoder going for ever.
    for (int i = 0; i < 4 && decoder->Decode(chunk); ++i) {
    }
    decoder->Seek(decoder->Length() / 3);
    for (int i = 0; i < 2000 && decoder->Decode(chunk); ++i) {
    }
    decoder->Seek(decoder->Length() + 5);
    decoder->Decode(chunk);
}

inline void PlayThrough(std::span<const uint8_t> file,
                        std::unique_ptr<platform::chime::Decoder> (*open)(std::unique_ptr<platform::chime::Reader>)) {
    PlayThrough(open(std::make_unique<platform::chime::MemoryReader>(std::vector<uint8_t>(file.begin(), file.end()))));
}

}  // namespace fuzz
