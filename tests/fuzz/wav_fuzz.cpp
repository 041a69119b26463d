// Sound effects: WAV files of every sample format that the decoder takes.

#include "fuzz/fuzz_support.h"
#include "fuzz/sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::PlayThrough({data, size}, platform::chime::OpenWav);
    return 0;
}
