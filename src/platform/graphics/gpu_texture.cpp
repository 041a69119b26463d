#include "platform/graphics/gpu_texture.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "platform/graphics/gl_entries.h"

namespace platform {

namespace {

/// The source pixels along one side that a smaller pixel covers, and how much of each.
struct Taps {
    int first = 0;
    int count = 0;
    std::array<uint32_t, 3> weights{};
};

/// Pixel `i` of `to` covers [i * from / to, (i + 1) * from / to) of the `from` source pixels. Scaled by `to`, the
/// bounds are whole numbers; the weights are then divided by what they share, which leaves them summing to
/// `from / gcd(from, to)`: 1 + 1 for an even side, where each pixel takes exactly two.
std::vector<Taps> TapsAlong(int from, int to, uint32_t& total) {
    const int64_t shared = std::gcd(from, to);
    total = static_cast<uint32_t>(from / shared);
    std::vector<Taps> taps(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const int64_t low = int64_t{i} * from;
        const int64_t high = low + from;
        Taps& tap = taps[i];
        tap.first = static_cast<int>(low / to);
        for (int64_t j = tap.first; j * to < high && tap.count < 3; ++j) {
            const int64_t covered = std::min(high, (j + 1) * to) - std::max(low, j * to);
            tap.weights[tap.count++] = static_cast<uint32_t>(covered / shared);
        }
    }
    return taps;
}

size_t ByteCount(int columns, int rows) {
    return static_cast<size_t>(columns) * rows * GpuTexture::kBytesPerPixel;
}

}  // namespace

std::vector<uint8_t> HalveRgba(int width, int height, std::span<const uint8_t> rgba) {
    constexpr int kChannels = GpuTexture::kBytesPerPixel;
    const int columns = std::max(width / 2, 1);
    const int rows = std::max(height / 2, 1);
    std::vector<uint8_t> halved(ByteCount(columns, rows));
    const auto at = [&](int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * kChannels; };

    if (width % 2 == 0 && height % 2 == 0) {
        // Each pixel is the mean of a 2 x 2 block: the usual case, kept quick.
        uint8_t* out = halved.data();
        for (int y = 0; y < rows; ++y) {
            const uint8_t* top = at(0, 2 * y);
            const uint8_t* bottom = at(0, 2 * y + 1);
            for (int x = 0; x < columns; ++x, top += 2 * kChannels, bottom += 2 * kChannels) {
                for (int c = 0; c < kChannels; ++c) {
                    *out++ = static_cast<uint8_t>(
                        (top[c] + top[kChannels + c] + bottom[c] + bottom[kChannels + c] + 2) >> 2);
                }
            }
        }
        return halved;
    }

    uint32_t acrossTotal = 0, downTotal = 0;
    const std::vector<Taps> across = TapsAlong(width, columns, acrossTotal);
    const std::vector<Taps> down = TapsAlong(height, rows, downTotal);
    const uint64_t total = uint64_t{acrossTotal} * downTotal;
    uint8_t* out = halved.data();
    for (const Taps& row : down) {
        for (const Taps& column : across) {
            std::array<uint64_t, kChannels> sums{};
            for (int dy = 0; dy < row.count; ++dy) {
                for (int dx = 0; dx < column.count; ++dx) {
                    const uint64_t weight = uint64_t{row.weights[dy]} * column.weights[dx];
                    const uint8_t* pixel = at(column.first + dx, row.first + dy);
                    for (int c = 0; c < kChannels; ++c) sums[c] += weight * pixel[c];
                }
            }
            for (const uint64_t sum : sums) *out++ = static_cast<uint8_t>((sum + total / 2) / total);
        }
    }
    return halved;
}

int GpuTexture::LastLevel(int width, int height) {
    int level = 0;
    for (int side = std::max({width, height, 1}); side > 1; side /= 2) ++level;
    return level;
}

void GpuTexture::SetImage(int newWidth, int newHeight, std::vector<uint8_t> rgba) {
    // The smaller levels are made here, on the thread that made the pixels, and not by the driver on the main thread.
    std::vector<std::vector<uint8_t>> chain;
    const bool blank = rgba.empty();
    chain.push_back(std::move(rgba));
    if (options.mipmaps && !blank) {
        int columns = std::max(newWidth, 1);
        int rows = std::max(newHeight, 1);
        chain.front().resize(ByteCount(columns, rows));
        while (columns > 1 || rows > 1) {
            chain.push_back(HalveRgba(columns, rows, chain.back()));
            columns = std::max(columns / 2, 1);
            rows = std::max(rows / 2, 1);
        }
    }

    std::scoped_lock guard(lock);
    width = newWidth;
    height = newHeight;
    levels = std::move(chain);
    stale = true;
}

void GpuTexture::Upload() {
    std::unique_lock guard(lock);
    std::vector<std::vector<uint8_t>> chain = std::exchange(levels, {});
    int columns = std::max(Width(), 1);
    int rows = std::max(Height(), 1);
    stale = false;
    guard.unlock();

    // With one level allowed, the mip-mapping samplers suit a plain texture too. A picture never filled is
    // transparent black at every level.
    const int last = options.mipmaps ? LastLevel(columns, rows) : 0;
    chain.resize(static_cast<size_t>(last) + 1);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
    for (int level = 0; level <= last; ++level) {
        std::vector<uint8_t>& rgba = chain[level];
        rgba.resize(ByteCount(columns, rows));
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, columns, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        columns = std::max(columns / 2, 1);
        rows = std::max(rows / 2, 1);
    }

    // The size may have changed.
    framebuffer.Reset();
    depthSurface.Reset();
}

void GpuTexture::AttachToFramebuffer() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
    if (depthOwner) {
        const GLuint borrowed = depthOwner->depthSurface.Name();
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, borrowed);
        return;
    }
    if (!options.depth) return;

    glBindRenderbuffer(GL_RENDERBUFFER, depthSurface.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, std::max(Width(), 1), std::max(Height(), 1));
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthSurface.Name());
}

}  // namespace platform
