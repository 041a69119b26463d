#include "sinew/texture/s3tc/block_encoders.h"

namespace sinew::s3tc {
namespace {

using AlphaPalette = std::array<int, 8>;

/// Offers `makePalette(low, high)` for lows around `least` and highs up to just beyond `most`.
template <class MakePalette>
void SearchEndpoints(BestPalette<AlphaPalette>& best, const Census<int>& alphas, int least, int most,
                     MakePalette makePalette) {
    constexpr int kStep = 4;
    for (int low = std::max(least - 1, 0); low <= std::min(least + 1, 254); ++low) {
        for (int high = low; high <= most && best.error > 0;) {
            high += kStep;
            best.Offer(makePalette(low, std::min(high, 255)), alphas);
        }
    }
}

BestPalette<AlphaPalette> ChoosePalette(const Census<int>& alphas) {
    if (alphas.Count() <= 2) return {MakeAlphaPalette(alphas[0], alphas[1]), 0};

    // The palette of six has 0 and 255 for free, so its line need only span the inner values.
    int least = 255, most = 0, leastInner = 255, mostInner = 0;
    for (int i = 0; i < alphas.Count(); ++i) {
        least = std::min(least, alphas[i]);
        most = std::max(most, alphas[i]);
        if (alphas[i] > 1) leastInner = std::min(leastInner, alphas[i]);
        if (alphas[i] < 254) mostInner = std::max(mostInner, alphas[i]);
    }

    BestPalette<AlphaPalette> best;
    SearchEndpoints(best, alphas, least, most, [](int low, int high) { return MakeAlphaPalette(high, low); });
    if (leastInner < mostInner) SearchEndpoints(best, alphas, leastInner, mostInner, MakeAlphaPalette);
    return best;
}

}  // namespace

EncodedWord EncodeExplicitAlphaBlock(const Texels& texels) {
    EncodedWord word;
    for (int pixel = 0; pixel < kPixels; ++pixel) {
        const int nibble = texels.alphas[pixel] >> 4;
        word.bits |= static_cast<uint64_t>(nibble) << 4 * pixel;
        word.error += Distance(texels.alphas[pixel], 17 * nibble);
    }
    return word;
}

EncodedWord EncodeInterpolatedAlphaBlock(const Texels& texels) {
    Census<int> alphas;
    for (const int alpha : texels.alphas) alphas.Add(alpha);
    const auto [palette, error] = ChoosePalette(alphas);

    auto bits = static_cast<uint64_t>(palette[0] | palette[1] << 8);
    for (int pixel = 0; pixel < kPixels; ++pixel) {
        bits |= uint64_t{NearestIndex(palette, texels.alphas[pixel])} << (16 + 3 * pixel);
    }
    return {bits, error};
}

}  // namespace sinew::s3tc
