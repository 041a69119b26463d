#include "sinew/texture/ripple/wavelet.h"

#include <cstdlib>

namespace sinew::ripple {
namespace {

/// Symmetric 16.16 taps from the centre outward, for the even and the odd places of a line. On the transformed side
/// of either filter, low samples are the even ones and high samples the odd.
using Filter = int32_t[2][5];

constexpr Filter kAnalysis = {{55883, 24733, -7250, -1563, 2479}, {-51674, 27400, 2667, -4230, 0}};
constexpr Filter kSynthesis = {{51674, 24733, -2667, -1563, 0}, {-55882, 27400, 7250, -4230, -2479}};

constexpr int32_t kShortestFilteredRow = 12;
constexpr int32_t kShortestFilteredColumn = 10;

using Line = Vector<int16_t>;

enum class Direction { Forward, Inverse };

int16_t Convolve(const Line& line, int32_t at, const Filter& filter) {
    const int32_t last = static_cast<int32_t>(line.size()) - 1;
    int64_t sum = 0;
    for (int32_t offset = -4; offset <= 4; ++offset) {
        const int32_t mirrored = last - std::abs(last - std::abs(at + offset));
        sum += int64_t{filter[at & 1][std::abs(offset)]} * line[mirrored];
    }
    return static_cast<int16_t>((sum + 32767) >> 16);
}

int16_t CombinePair(const Line& line, int32_t at, Direction direction) {
    const int32_t even = line[at & ~1], odd = line[at | 1];
    if (direction == Direction::Forward) return static_cast<int16_t>(at & 1 ? even - odd : (even + odd) / 2);

    const int32_t twice = 2 * even + (at & 1 ? -odd : odd);
    return static_cast<int16_t>((twice >= 0 ? twice + 1 : twice - 2) / 2);
}

/// One level of one direction, on the top left of the plane.
class Level {
public:
    Level(Plane& plane, int level, Direction direction)
        : samples(plane.samples.data()),
          width(plane.width >> level),
          height(plane.height >> level),
          stride(static_cast<size_t>(plane.width) << level),
          direction(direction) {}

    void FilterColumns() {
        line.resize(height);
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) line[y] = samples[y * stride + x];
            for (int32_t y = 0; y < height; ++y) samples[y * stride + x] = Filtered(y, kShortestFilteredColumn);
        }
    }

    void FilterRows() {
        const bool forward = direction == Direction::Forward;
        const auto inHalves = [this](int32_t x) { return x / 2 + (x & 1 ? width / 2 : 0); };
        line.resize(width);
        for (int32_t y = 0; y < height; ++y) {
            int16_t* row = samples + y * stride;
            for (int32_t x = 0; x < width; ++x) line[x] = row[forward ? x : inHalves(x)];
            for (int32_t x = 0; x < width; ++x) row[forward ? inHalves(x) : x] = Filtered(x, kShortestFilteredRow);
        }
    }

private:
    int16_t Filtered(int32_t at, int32_t shortest) const {
        if (std::ssize(line) < shortest) return CombinePair(line, at, direction);
        return Convolve(line, at, direction == Direction::Forward ? kAnalysis : kSynthesis);
    }

    int16_t* samples;
    int32_t width, height;
    size_t stride;
    Direction direction;
    Line line;
};

}  // namespace

void ForwardTransform(Plane& plane) {
    for (int index = 0; index < kLevels; ++index) {
        Level level(plane, index, Direction::Forward);
        level.FilterColumns();
        level.FilterRows();
    }
}

void InverseTransform(Plane& plane) {
    for (int index = kLevels - 1; index >= 0; --index) {
        Level level(plane, index, Direction::Inverse);
        level.FilterRows();
        level.FilterColumns();
    }
}

}  // namespace sinew::ripple
