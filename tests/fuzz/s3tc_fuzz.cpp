// Block-compressed texture levels.

#include "fuzz/texture_level.h"
#include "sinew/texture/s3tc/s3tc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::DecodeTextureLevel(sinew::TextureEncoding::S3TC, fuzz::InputPrefix({data, size}));
    return 0;
}
