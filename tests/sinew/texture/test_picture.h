#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "sinew/sinew.h"

namespace sinew {

/// RGBA pixels whose rows have a few bytes of padding.
struct Picture {
    Picture(int32_t width, int32_t height, uint8_t fill = 0xCD)
        : width(width), height(height), bytes((4 * width + kPadding) * height - kPadding, fill) {}

    /// Gradients, a hard-edged disc and a little grain.
    static Picture Varied(int32_t width, int32_t height) {
        Picture picture(width, height);
        std::mt19937 random(1);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const bool inDisc = std::hypot(x - width / 2, y - height / 2) < height / 3;
                const int parts[] = {x * 230 / width, inDisc ? 220 : y * 120 / height, inDisc ? 30 : 160,
                                     (x + y) * 230 / (width + height)};
                for (int c = 0; c < 4; ++c) picture.At(x, y)[c] = static_cast<uint8_t>(parts[c] + random() % 12);
            }
        }
        return picture;
    }

    DestPixels Pixels() { return {width, height, 4 * width + kPadding, bytes.data()}; }
    uint8_t* At(int32_t x, int32_t y) { return Pixels().Row(y) + 4 * x; }

    static constexpr int32_t kPadding = 8;
    int32_t width, height;
    std::vector<uint8_t> bytes;
};

/// Peak signal to noise, in decibels, over the first `components` of each pixel.
inline double Fidelity(Picture& a, Picture& b, int components) {
    double squares = 0;
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            for (int c = 0; c < components; ++c) squares += std::pow(a.At(x, y)[c] - b.At(x, y)[c], 2);
        }
    }
    return 10 * std::log10(255.0 * 255 * a.width * a.height * components / squares);
}

inline Owned<sinew_texture> Finish(sinew_texture_builder* builder, Picture& picture, int32_t levels = 1) {
    EncodeTextureImage(*builder, picture.Pixels(), levels);
    return Owned<sinew_texture>(EndTextureBuilder(builder));
}

inline sinew_texture_mip_level& LevelOf(sinew_texture& texture, int32_t level = 0) {
    return texture.Images[0].MIPLevels[level];
}

}  // namespace sinew
