#include "baker/fonts/distance_field.h"

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

struct Point {
    float x, y;
};

bool IsInside(const GlyphBitmap& glyph, int x, int y) {
    return x >= 0 && y >= 0 && x < glyph.width && y < glyph.height && glyph.coverage[y * glyph.width + x] >= 128;
}

/// Points all along the outline, top to bottom. Coverage says where between two pixel centres it passes.
std::vector<Point> TraceOutline(const GlyphBitmap& glyph) {
    const auto coverage = [&](int x, int y) {
        return x < 0 || y < 0 || x >= glyph.width || y >= glyph.height ? 0.0f : glyph.coverage[y * glyph.width + x];
    };
    std::vector<Point> outline;
    for (int y = -1; y < glyph.height; ++y) {
        for (int x = -1; x < glyph.width; ++x) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (IsInside(glyph, x, y) == IsInside(glyph, x + dx, y + dy)) continue;
                const float along = (127.5f - coverage(x, y)) / (coverage(x + dx, y + dy) - coverage(x, y));
                outline.push_back({x + 0.5f + along * dx, y + 0.5f + along * dy});
            }
        }
    }
    std::stable_sort(outline.begin(), outline.end(), [](Point a, Point b) { return a.y < b.y; });
    return outline;
}

float DistanceToOutline(const std::vector<Point>& outline, Point from, float limit) {
    float nearest = limit * limit;
    auto point = std::partition_point(outline.begin(), outline.end(), [&](Point p) { return p.y < from.y - limit; });
    for (; point != outline.end() && point->y < from.y + limit; ++point) {
        const float dx = point->x - from.x, dy = point->y - from.y;
        nearest = std::min(nearest, dx * dx + dy * dy);
    }
    return std::sqrt(nearest);
}

}  // namespace

GlyphBitmap MakeDistanceField(const GlyphBitmap& large, int oversampling, int spread) {
    if (large.coverage.empty()) return {};

    const auto texelsDown = [&](int pixels) { return static_cast<int>(std::floor(double(pixels) / oversampling)); };
    const auto texelsUp = [&](int pixels) { return -texelsDown(-pixels); };
    GlyphBitmap field{.left = texelsDown(large.left) - spread, .top = texelsUp(large.top) + spread};
    field.width = texelsUp(large.left + large.width) + spread - field.left;
    field.height = field.top - texelsDown(large.top - large.height) + spread;

    const std::vector<Point> outline = TraceOutline(large);
    const float reach = static_cast<float>(spread * oversampling);
    for (int row = 0; row < field.height; ++row) {
        for (int column = 0; column < field.width; ++column) {
            const Point centre = {(field.left + column + 0.5f) * oversampling - large.left,
                                  large.top - (field.top - row - 0.5f) * oversampling};
            const bool inside =
                IsInside(large, static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y)));
            const float distance = DistanceToOutline(outline, centre, reach) / reach;
            field.coverage.push_back(static_cast<uint8_t>(std::lround(127.5f * (1 + (inside ? distance : -distance)))));
        }
    }
    return field;
}

}  // namespace baker
