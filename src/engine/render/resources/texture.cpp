#include "engine/render/resources/texture.h"

#include <algorithm>
#include <array>

#include "engine/data/image/image.h"

namespace orvandel {

Texture::Texture(const Image& image, Options options) : Texture(0, 0, options) {
    SetImage(image);
}

namespace {

constexpr uint64_t kUnknownTexels = ~uint64_t{0};
constexpr int kLargestKnownSide = 0xffff;

/// Where the alpha is not 0, as left, top, right and bottom; the first two past the last two when there is none.
std::array<int, 4> FindVisibleTexels(const Image& image) {
    std::array<int, 4> edges{image.GetWidth(), image.GetHeight(), 0, 0};
    const auto bytes = image.GetBytes();
    for (int y = 0; y < image.GetHeight(); ++y) {
        const size_t row = static_cast<size_t>(y) * image.GetWidth();
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (bytes[(row + x) * Image::kBytesPerPixel + 3] == 0) continue;
            edges = {std::min(edges[0], x), std::min(edges[1], y), std::max(edges[2], x + 1),
                     std::max(edges[3], y + 1)};
        }
    }
    return edges;
}

uint64_t Pack(const std::array<int, 4>& edges) {
    uint64_t packed = 0;
    for (const int edge : edges) packed = packed << 16 | static_cast<uint16_t>(edge);
    return packed;
}

}  // namespace

void Texture::SetImage(const Image& image) {
    const auto bytes = image.GetBytes();
    const bool measurable = image.GetWidth() <= kLargestKnownSide && image.GetHeight() <= kLargestKnownSide;
    visibleTexels = measurable ? Pack(FindVisibleTexels(image)) : kUnknownTexels;
    gpu.SetImage(image.GetWidth(), image.GetHeight(), {bytes.begin(), bytes.end()});
}

void Texture::ForgetVisibleTexels() {
    visibleTexels = kUnknownTexels;
}

IntRect Texture::GetVisibleTexels() const {
    const uint64_t packed = visibleTexels;
    if (packed == kUnknownTexels) return {0, 0, GetWidth(), GetHeight()};
    const auto edge = [packed](int index) { return static_cast<int>(packed >> (48 - 16 * index) & 0xffff); };
    if (edge(0) >= edge(2) || edge(1) >= edge(3)) return {};
    return {edge(0), edge(1), edge(2) - edge(0), edge(3) - edge(1)};
}

void Texture::SetAddressing(AddressMode u, AddressMode v) {
    addressU = u;
    addressV = v;
}

}  // namespace orvandel
