#include <utility>

#include "sinew/texture/s3tc/block_encoders.h"

namespace sinew::s3tc {
namespace {

constexpr Rgb kWhite{31, 63, 31};
constexpr int kLeastOpaque = 128;

using FourColors = std::array<Rgb, 4>;
using ThreeColors = std::array<Rgb, 3>;

// The order of the endpoints tells the decoder which kind of palette a block has.

FourColors MakeFourColors(Rgb a, Rgb b) {
    if (Pack565(a) < Pack565(b)) std::swap(a, b);
    return {a, b, Mix(a, 2, b, 1), Mix(a, 1, b, 2)};
}

ThreeColors MakeThreeColors(Rgb a, Rgb b) {
    if (Pack565(a) > Pack565(b)) std::swap(a, b);
    return {a, b, Mix(a, 1, b, 1)};
}

/// One channel of each kind of palette, spread between the channel's two end values.
std::array<int, 4> FourChannelValues(int a, int b) {
    return {a, b, (2 * a + b) / 3, (a + 2 * b) / 3};
}

std::array<int, 3> ThreeChannelValues(int a, int b) {
    return {a, b, (a + b) / 2};
}

/// The two values, the lower first, between which one channel is best interpolated by the palette that `spread` makes.
template <class ChannelPalette>
std::array<int, 2> RefineChannel(const Census<Rgb>& colors, int channel, ChannelPalette (*spread)(int, int)) {
    Census<int> values;
    int low = kWhite[channel], high = 0;
    for (int i = 0; i < colors.Count(); ++i) {
        values.Add(colors[i][channel], colors.Weight(i));
        low = std::min(low, colors[i][channel]);
        high = std::max(high, colors[i][channel]);
    }
    if (high - low < 2) return {low, high};
    if (high - low == 2) {
        low = std::min(low, kWhite[channel] - 3);
        high = low + 3;
    }

    const int candidates[] = {low, low + 1, high - 1, high};
    BestPalette<ChannelPalette> best;
    for (int first = 0; first < 4; ++first) {
        for (int second = first + 1; second < 4; ++second)
            best.Offer(spread(candidates[first], candidates[second]), values);
    }
    return {best.palette[0], best.palette[1]};
}

/// Tries every way of taking each channel of each endpoint from that channel's refined pair.
template <class Palette, class ChannelPalette>
BestPalette<Palette> SearchEndpoints(const Census<Rgb>& colors, Palette (*makePalette)(Rgb, Rgb),
                                     ChannelPalette (*spread)(int, int)) {
    const std::array<int, 2> pairs[] = {RefineChannel(colors, 0, spread), RefineChannel(colors, 1, spread),
                                        RefineChannel(colors, 2, spread)};
    BestPalette<Palette> best;
    for (int choice = 0; choice < 64 && best.error > 0; ++choice) {
        Rgb c0, c1;
        for (int channel = 0; channel < 3; ++channel) {
            c1[channel] = pairs[channel][choice >> 2 * channel & 1];
            c0[channel] = pairs[channel][choice >> (2 * channel + 1) & 1];
        }
        // Each kind of palette orders its endpoints its own way; a combination in the other order is passed over.
        const Palette palette = makePalette(c0, c1);
        if (palette[0] == c0 && palette[1] == c1) best.Offer(palette, colors);
    }
    return best;
}

/// The endpoint that puts `nearer` and `farther` at the thirds of a line from `start`, if there is one.
Rgb ExtendLine(const Rgb& start, const Rgb& nearer, const Rgb& farther) {
    Rgb end;
    for (int c = 0; c < 3; ++c) {
        const int least = std::max(3 * nearer[c] - 2 * start[c], (3 * farther[c] - start[c] + 1) / 2);
        end[c] = std::clamp(least, 0, kWhite[c]);
    }
    return end;
}

/// Among a few colours, two may be the endpoints, or three the start of a line.
BestPalette<FourColors> SearchThroughColors(const Census<Rgb>& colors) {
    BestPalette<FourColors> best;
    for (int a = 0; a < colors.Count(); ++a) {
        for (int b = 0; b < colors.Count(); ++b) {
            if (a == b) continue;
            best.Offer(MakeFourColors(colors[a], colors[b]), colors);
            if (colors.Count() != 3) continue;
            best.Offer(MakeFourColors(colors[a], ExtendLine(colors[a], colors[b], colors[3 - a - b])), colors);
        }
    }
    return best;
}

BestPalette<FourColors> ChooseFourColors(const Census<Rgb>& colors) {
    if (colors.Count() == 1) return {MakeFourColors(colors[0], colors[0] == Rgb{} ? kWhite : Rgb{}), 0};
    if (colors.Count() <= 4) {
        if (const BestPalette<FourColors> exact = SearchThroughColors(colors); exact.error == 0) return exact;
    }
    return SearchEndpoints(colors, MakeFourColors, FourChannelValues);
}

BestPalette<ThreeColors> ChooseThreeColors(const Census<Rgb>& colors) {
    if (colors.Count() < 2) return {MakeThreeColors(colors[0], colors[0] == Rgb{} ? kWhite : Rgb{}), 0};
    if (colors.Count() == 2) return {MakeThreeColors(colors[0], colors[1]), 0};
    return SearchEndpoints(colors, MakeThreeColors, ThreeChannelValues);
}

/// Pixels with less alpha than `leastShown` get the transparent index.
template <class Palette>
uint64_t PackBlock(const Palette& palette, const Texels& texels, int leastShown) {
    uint64_t bits = static_cast<uint64_t>(Pack565(palette[0])) | static_cast<uint64_t>(Pack565(palette[1])) << 16;
    for (int pixel = 0; pixel < kPixels; ++pixel) {
        const uint64_t index = texels.alphas[pixel] < leastShown ? 3 : NearestIndex(palette, texels.colors[pixel]);
        bits |= index << (32 + 2 * pixel);
    }
    return bits;
}

}  // namespace

EncodedWord EncodeColorBlock(const Texels& texels) {
    Census<Rgb> colors;
    for (const Rgb& color : texels.colors) colors.Add(color);
    const auto [palette, error] = ChooseFourColors(colors);
    return {PackBlock(palette, texels, 0), error};
}

EncodedWord EncodeCutOutBlock(const Texels& texels) {
    if (*std::min_element(texels.alphas.begin(), texels.alphas.end()) >= kLeastOpaque) return EncodeColorBlock(texels);

    Census<Rgb> colors;
    int alphaError = 0;
    for (int pixel = 0; pixel < kPixels; ++pixel) {
        const int alpha = texels.alphas[pixel];
        if (alpha >= kLeastOpaque) colors.Add(texels.colors[pixel]);
        alphaError += alpha >= kLeastOpaque ? 255 - alpha : alpha;
    }
    const auto [palette, error] = ChooseThreeColors(colors);
    return {PackBlock(palette, texels, kLeastOpaque), error + alphaError};
}

}  // namespace sinew::s3tc
