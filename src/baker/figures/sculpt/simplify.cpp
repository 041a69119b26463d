#include <algorithm>
#include <queue>
#include <utility>

#include "baker/figures/sculpt/surface.h"

namespace baker {
namespace {

// The cost of an edge's length, as if nothing were flatter than a sphere of some 30 cm.
constexpr double kLengthCost = 2e-5;
// Draws a merged point towards the middle of its edge wherever the planes leave it free.
constexpr double kPullToMiddle = 0.01;
constexpr float kLeastAgreement = 0.3f;
constexpr uint32_t kGone = UINT32_MAX;

Vector3 AreaNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    return (b - a).Cross(c - a);
}

/// The sum of squared distances to some planes, weighted by area, as a symmetric form in (x, y, z, 1).
struct Quadric {
    double m[4][4] = {};

    void AddPlane(const Vector3& normal, const Vector3& point, double weight) {
        const double plane[] = {normal.x, normal.y, normal.z, -double{normal.Dot(point)}};
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] += weight * plane[i / 4] * plane[i % 4];
    }

    Quadric operator+(Quadric other) const {
        for (int i = 0; i < 16; ++i) other.m[i / 4][i % 4] += m[i / 4][i % 4];
        return other;
    }

    double Row(int row, const Vector3& p) const {
        return m[row][0] * p.x + m[row][1] * p.y + m[row][2] * p.z + m[row][3];
    }
    double At(const Vector3& p) const { return Row(0, p) * p.x + Row(1, p) * p.y + Row(2, p) * p.z + Row(3, p); }

    Vector3 LeastNear(const Vector3& start) const {
        const double area = m[0][0] + m[1][1] + m[2][2];
        if (area <= 0) return start;
        Vector3 rows[3], slope;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) rows[i][j] = static_cast<float>(m[i][j] / area + (i == j ? kPullToMiddle : 0));
            slope[i] = static_cast<float>(Row(i, start) / area);
        }
        const Vector3 step =
            rows[1].Cross(rows[2]) * slope.x + rows[2].Cross(rows[0]) * slope.y + rows[0].Cross(rows[1]) * slope.z;
        return start - step / rows[0].Dot(rows[1].Cross(rows[2]));
    }
};

class Simplifier {
public:
    explicit Simplifier(const Surface& surface)
        : triangles(surface.triangles), nodes(surface.points.size()), trianglesLeft(triangles.size()) {
        for (size_t i = 0; i < nodes.size(); ++i) nodes[i].at = surface.points[i];
        for (uint32_t t = 0; t < triangles.size(); ++t) {
            const auto [a, b, c] = triangles[t];
            Vector3 normal = AreaNormal(nodes[a].at, nodes[b].at, nodes[c].at);
            const float area = normal.Normalize() / 2;
            for (const uint32_t corner : triangles[t]) {
                if (area > 0) nodes[corner].error.AddPlane(normal, nodes[a].at, area);
                nodes[corner].fan.push_back(t);
            }
        }
        for (const Corners& corners : triangles) {
            for (int i = 0; i < 3; ++i) {
                if (corners[i] < corners[(i + 1) % 3]) Offer(corners[i], corners[(i + 1) % 3]);
            }
        }
    }

    void ReduceTo(size_t count) {
        while (trianglesLeft > count && !offers.empty()) {
            const Merger merger = offers.top();
            offers.pop();
            if (merger.changes != nodes[merger.kept].changes + nodes[merger.lost].changes) continue;
            if (KeepsTheSurfaceSound(merger)) Merge(merger);
        }
    }

    Surface Result() const {
        Surface surface;
        for (const Node& node : nodes) surface.points.push_back(node.at);
        std::ranges::copy_if(triangles, std::back_inserter(surface.triangles),
                             [](const Corners& corners) { return corners[0] != kGone; });
        return surface;
    }

private:
    struct Node {
        Vector3 at;
        Quadric error;
        std::vector<uint32_t> fan;
        uint32_t changes = 0;
    };

    struct Merger {
        float cost;
        uint32_t kept, lost;
        uint32_t changes;  // Of both points when it was offered: any more, and it is out of date.
        Vector3 at;

        bool operator<(const Merger& other) const { return cost > other.cost; }
    };

    void Offer(uint32_t a, uint32_t b) {
        const Quadric error = nodes[a].error + nodes[b].error;
        const Vector3 at = error.LeastNear((nodes[a].at + nodes[b].at) / 2);
        const double square = (nodes[a].at - nodes[b].at).LengthSquared();
        const auto cost = static_cast<float>(error.At(at) + kLengthCost * square * square * square);
        offers.push({cost, a, b, nodes[a].changes + nodes[b].changes, at});
    }

    std::vector<uint32_t> NeighboursOf(uint32_t point) const {
        std::vector<uint32_t> neighbours;
        neighbours.reserve(nodes[point].fan.size());
        for (const uint32_t t : nodes[point].fan) {
            for (const uint32_t corner : triangles[t]) {
                if (corner != point && std::ranges::count(neighbours, corner) == 0) neighbours.push_back(corner);
            }
        }
        return neighbours;
    }

    bool Has(uint32_t triangle, uint32_t point) const { return std::ranges::count(triangles[triangle], point) > 0; }

    bool FoldsOver(uint32_t moved, uint32_t partner, const Vector3& to) const {
        return std::ranges::any_of(nodes[moved].fan, [&](uint32_t t) {
            if (Has(t, partner)) return false;
            const auto [a, b, c] = triangles[t];
            const auto after = [&](uint32_t point) { return point == moved ? to : nodes[point].at; };
            const Vector3 was = AreaNormal(nodes[a].at, nodes[b].at, nodes[c].at);
            const Vector3 is = AreaNormal(after(a), after(b), after(c));
            return was.Dot(is) < kLeastAgreement * was.Length() * is.Length();
        });
    }

    bool KeepsTheSurfaceSound(const Merger& merger) const {
        // Ends that share more neighbours than the two beside their edge would pinch a tube shut.
        const std::vector<uint32_t> around = NeighboursOf(merger.kept);
        const auto shared = std::ranges::count_if(
            NeighboursOf(merger.lost), [&](uint32_t point) { return std::ranges::count(around, point) > 0; });
        return shared <= 2 && !FoldsOver(merger.kept, merger.lost, merger.at) &&
               !FoldsOver(merger.lost, merger.kept, merger.at);
    }

    void Merge(const Merger& merger) {
        Node &kept = nodes[merger.kept], &lost = nodes[merger.lost];
        for (const uint32_t t : std::exchange(lost.fan, {})) {
            if (Has(t, merger.kept)) {
                for (const uint32_t corner : triangles[t]) std::erase(nodes[corner].fan, t);
                triangles[t].fill(kGone);
                --trianglesLeft;
            } else {
                std::ranges::replace(triangles[t], merger.lost, merger.kept);
                kept.fan.push_back(t);
            }
        }
        kept.at = merger.at;
        kept.error = kept.error + lost.error;
        ++kept.changes;
        ++lost.changes;
        for (const uint32_t neighbour : NeighboursOf(merger.kept)) Offer(merger.kept, neighbour);
    }

    std::vector<Corners> triangles;
    std::vector<Node> nodes;
    size_t trianglesLeft;
    std::priority_queue<Merger> offers;
};

}  // namespace

Surface Simplify(const Surface& surface, size_t triangleCount) {
    Simplifier simplifier(surface);
    simplifier.ReduceTo(triangleCount);
    return simplifier.Result();
}

}  // namespace baker
