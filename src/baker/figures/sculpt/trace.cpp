#include <unordered_map>

#include "baker/figures/sculpt/surface.h"

namespace baker {
namespace {

using Cell = std::array<int, 3>;

constexpr float kWorldRadius = 200;
// Blends and scaling make distances inexact, so a region is given up only when the surface is well clear of it.
constexpr float kClearance = 1.3f;

Cell Moved(Cell cell, int axis, int steps) {
    cell[axis] += steps;
    return cell;
}

Cell CornerOf(const Cell& cell, int corner, int side) {
    return {cell[0] + (corner & 1) * side, cell[1] + (corner >> 1 & 1) * side, cell[2] + (corner >> 2) * side};
}

uint64_t KeyOf(const Cell& cell) {
    return uint64_t{uint16_t(cell[0])} << 32 | uint64_t{uint16_t(cell[1])} << 16 | uint16_t(cell[2]);
}

/// Puts one point into each cell of a grid that the surface passes through, and a quad round each edge that it crosses.
class Tracer {
public:
    Tracer(const Shape& shape, float cellSize) : shape(shape), cellSize(cellSize) {}

    void Search(const Cell& low, int side) {
        const float width = static_cast<float>(side) * cellSize;
        const Vector3 middle = PositionOf(low) + Vector3(width, width, width) / 2;
        if (std::abs(shape.Distance(middle)) > kClearance * width) return;
        for (int corner = 0; corner < 8; ++corner) {
            if (side > 2) {
                Search(CornerOf(low, corner, side / 2), side / 2);
            } else {
                for (int axis = 0; axis < 3; ++axis) CoverEdge(CornerOf(low, corner, 1), axis);
            }
        }
    }

    Surface surface;

private:
    Vector3 PositionOf(const Cell& cell) const {
        return Vector3(static_cast<float>(cell[0]), static_cast<float>(cell[1]), static_cast<float>(cell[2])) *
               cellSize;
    }

    float Sample(const Cell& cell) {
        const auto [entry, isNew] = samples.try_emplace(KeyOf(cell));
        if (isNew) entry->second = shape.Distance(PositionOf(cell));
        return entry->second;
    }

    /// The mean of the places where the surface crosses the cell's edges.
    uint32_t PointIn(const Cell& cell) {
        const auto [entry, isNew] = points.try_emplace(KeyOf(cell), static_cast<uint32_t>(surface.points.size()));
        if (!isNew) return entry->second;

        Vector3 sum;
        float crossings = 0;
        for (int corner = 0; corner < 8; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                if (corner >> axis & 1) continue;
                const Cell from = CornerOf(cell, corner, 1);
                const float here = Sample(from), there = Sample(Moved(from, axis, 1));
                if ((here < 0) == (there < 0)) continue;
                sum += PositionOf(from);
                sum[axis] += cellSize * here / (here - there);
                ++crossings;
            }
        }
        surface.points.push_back(sum / crossings);
        return entry->second;
    }

    void CoverEdge(const Cell& from, int axis) {
        const bool leaves = Sample(from) < 0;
        if (leaves == (Sample(Moved(from, axis, 1)) < 0)) return;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        uint32_t quad[] = {PointIn(from), PointIn(Moved(from, u, -1)), PointIn(Moved(Moved(from, u, -1), v, -1)),
                           PointIn(Moved(from, v, -1))};
        if (!leaves) std::swap(quad[1], quad[3]);
        surface.triangles.push_back({quad[0], quad[1], quad[2]});
        surface.triangles.push_back({quad[0], quad[2], quad[3]});
    }

    const Shape& shape;
    float cellSize;
    std::unordered_map<uint64_t, float> samples;
    std::unordered_map<uint64_t, uint32_t> points;
};

}  // namespace

Surface Trace(const Shape& shape, float cell) {
    int half = 2;
    while (static_cast<float>(half) * cell < kWorldRadius) half *= 2;
    Tracer tracer(shape, cell);
    tracer.Search({-half, -half, -half}, 2 * half);
    return std::move(tracer.surface);
}

}  // namespace baker
