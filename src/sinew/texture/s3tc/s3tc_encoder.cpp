#include <initializer_list>

#include "sinew/texture/s3tc/block_encoders.h"
#include "sinew/texture/s3tc/s3tc.h"

namespace sinew {
namespace {

using namespace s3tc;

Texels ReadTexels(const SourcePixels& source, int32_t left, int32_t top) {
    Texels texels;
    for (int i = 0; i < kPixels; ++i) {
        const uint8_t* pixel = source.Row((top + i / kSide) % source.height) + (left + i % kSide) % source.width * 4;
        texels.colors[i] = {pixel[0] >> 3, pixel[1] >> 2, pixel[2] >> 3};
        texels.alphas[i] = pixel[3];
    }
    return texels;
}

/// Each block is one word from each of the encoders. Without `blocks`, only measures the error.
int64_t Encode(uint8_t* blocks, const SourcePixels& source,
               std::initializer_list<EncodedWord (*)(const Texels&)> encoders) {
    int64_t error = 0;
    ForEachBlock(source.width, source.height, [&](int32_t left, int32_t top) {
        const Texels texels = ReadTexels(source, left, top);
        for (const auto encode : encoders) {
            const EncodedWord word = encode(texels);
            error += word.error;
            for (int i = 0; blocks && i < kWordBytes; ++i) *blocks++ = static_cast<uint8_t>(word.bits >> 8 * i);
        }
    });
    return error;
}

}  // namespace

int64_t EncodeS3TCColor(uint8_t* blocks, const SourcePixels& source) {
    return Encode(blocks, source, {EncodeColorBlock});
}

int64_t EncodeS3TCColorWithAlpha(uint8_t* blocks, const SourcePixels& source) {
    return Encode(blocks, source, {EncodeCutOutBlock});
}

int64_t EncodeS3TCExplicitAlpha(uint8_t* blocks, const SourcePixels& source) {
    return Encode(blocks, source, {EncodeExplicitAlphaBlock, EncodeColorBlock});
}

int64_t EncodeS3TCInterpolatedAlpha(uint8_t* blocks, const SourcePixels& source) {
    return Encode(blocks, source, {EncodeInterpolatedAlphaBlock, EncodeColorBlock});
}

int64_t EncodeS3TCBestAlpha(uint8_t* blocks, const SourcePixels& source, S3TCFormat& chosen) {
    const int64_t explicitError = Encode(nullptr, source, {EncodeExplicitAlphaBlock});
    const bool useExplicit =
        explicitError == 0 || Encode(nullptr, source, {EncodeInterpolatedAlphaBlock}) > explicitError;
    chosen = useExplicit ? S3TCExplicitAlpha : S3TCInterpolatedAlpha;
    return useExplicit ? EncodeS3TCExplicitAlpha(blocks, source) : EncodeS3TCInterpolatedAlpha(blocks, source);
}

}  // namespace sinew
