// Wavelet-compressed texture levels, of both codec variants, with and without alpha.

#include "fuzz/texture_level.h"
#include "sinew/texture/ripple/ripple_texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::DecodeTextureLevel(sinew::TextureEncoding::Ripple, fuzz::InputPrefix({data, size}));
    return 0;
}
