// Music: Ogg Vorbis streams, told from WAV by content as the mixer opens them.

#include "fuzz/fuzz_support.h"
#include "fuzz/sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::PlayThrough({data, size}, platform::chime::Decoder::Open);
    return 0;
}
