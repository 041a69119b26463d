#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/image/image.h"

namespace tavrolo {

/// The pixels that differ between two pictures of one frame, and the box around them.
struct Difference {
    Difference(const Image& a, const Image& b) : width(a.GetWidth()), differs(a.GetWidth() * a.GetHeight()) {
        for (int y = 0; y < a.GetHeight(); ++y) {
            for (int x = 0; x < a.GetWidth(); ++x) {
                const Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                const int distance = std::abs(p.R() - q.R()) + std::abs(p.G() - q.G()) + std::abs(p.B() - q.B());
                if (distance < kNoise) continue;
                differs[y * width + x] = true;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    bool IsEmpty() const { return right < left; }
    bool At(int x, int y) const { return differs[y * width + x]; }

    /// How many of the differing pixels lie in the box, grown by `margin` on every side and cut to the picture.
    int CountWithin(int boxLeft, int boxTop, int boxRight, int boxBottom, int margin) const {
        const int height = static_cast<int>(differs.size()) / width;
        int count = 0;
        for (int y = std::max(0, boxTop - margin); y <= std::min(height - 1, boxBottom + margin); ++y) {
            for (int x = std::max(0, boxLeft - margin); x <= std::min(width - 1, boxRight + margin); ++x) {
                count += At(x, y);
            }
        }
        return count;
    }

    static constexpr int kNoise = 24;
    int width;
    std::vector<bool> differs;
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};

}  // namespace tavrolo
