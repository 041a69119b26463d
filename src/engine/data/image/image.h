#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/foundation/math/color.h"

namespace orvandel {

/// A picture in memory: four bytes a pixel in the order red, green, blue, alpha (not premultiplied), top row first,
/// without padding.
class Image {
public:
    static constexpr size_t kBytesPerPixel = 4;

    Image() = default;
    /// Transparent black.
    Image(int width, int height)
        : width(width), height(height), bytes(static_cast<size_t>(width) * height * kBytesPerPixel) {}

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    std::span<uint8_t> GetBytes() { return bytes; }
    std::span<const uint8_t> GetBytes() const { return bytes; }

    /// The pixel must lie inside the image.
    Color32 GetPixel(int x, int y) const {
        const uint8_t* pixel = &bytes[Offset(x, y)];
        return Color32(pixel[0], pixel[1], pixel[2], pixel[3]);
    }

    void SetPixel(int x, int y, Color32 color) {
        uint8_t* pixel = &bytes[Offset(x, y)];
        pixel[0] = color.R();
        pixel[1] = color.G();
        pixel[2] = color.B();
        pixel[3] = color.A();
    }

    bool operator==(const Image&) const = default;

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * kBytesPerPixel; }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

}  // namespace orvandel
