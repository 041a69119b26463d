#include "baker/sets/occluders.h"

#include <algorithm>

namespace baker {
namespace {

constexpr size_t kLeafSize = 4;

bool Touches(const orvandel::BoundingBox& box, const Vector3& from, const Vector3& inverseSpan) {
    const Vector3 a = (box.minimum - from).Scaled(inverseSpan), b = (box.maximum - from).Scaled(inverseSpan);
    const Vector3 enters = Min(a, b), leaves = Max(a, b);
    return std::max({enters.x, enters.y, enters.z, 0.0f}) <= std::min({leaves.x, leaves.y, leaves.z, 1.0f});
}

}  // namespace

Occluders::Occluders(const Shape& scenery) {
    for (const Patch& patch : scenery) {
        if (!patch.surface.CastsShadow()) continue;
        for (size_t i = 0; i < patch.indices.size(); i += 3) {
            const auto corner = [&](size_t k) { return patch.vertices[patch.indices[i + k]].position; };
            triangles.push_back({corner(0), corner(1) - corner(0), corner(2) - corner(0)});
        }
    }
    Build(0, triangles.size());
}

void Occluders::Build(size_t first, size_t count) {
    const std::span<Triangle> mine = std::span(triangles).subspan(first, count);
    orvandel::BoundingBox box, centres;
    for (const Triangle& triangle : mine) {
        for (const Vector3& edge : {Vector3(), triangle.edge1, triangle.edge2}) box.Merge(triangle.corner + edge);
        centres.Merge(triangle.Centre());
    }

    const size_t index = nodes.size();
    nodes.push_back({box, first, count <= kLeafSize ? count : 0});
    if (count > kLeafSize) {
        const Vector3 size = centres.maximum - centres.minimum;
        const int axis = size.x > std::max(size.y, size.z) ? 0 : size.y > size.z ? 1 : 2;
        const float middle = centres.GetCenter()[axis];
        const auto upper = std::ranges::partition(mine, [&](const Triangle& t) { return t.Centre()[axis] < middle; });
        const size_t lower = upper.empty() || upper.size() == count ? count / 2 : count - upper.size();
        Build(first, lower);
        Build(first + lower, count - lower);
    }
    nodes[index].next = nodes.size();
}

bool Occluders::Triangle::Crosses(const Vector3& from, const Vector3& span) const {
    const Vector3 p = span.Cross(edge2), offset = from - corner;
    const float determinant = edge1.Dot(p);
    if (determinant == 0) return false;
    const float u = offset.Dot(p) / determinant;
    if (u < 0 || u > 1) return false;
    const Vector3 q = offset.Cross(edge1);
    const float v = span.Dot(q) / determinant, t = edge2.Dot(q) / determinant;
    return v >= 0 && u + v <= 1 && t > 0 && t < 1;
}

bool Occluders::Blocks(const Vector3& from, const Vector3& to) const {
    const Vector3 span = to - from;
    const auto inverse = [](float length) { return length == 0 ? 1e30f : 1 / length; };
    const Vector3 inverseSpan(inverse(span.x), inverse(span.y), inverse(span.z));
    for (size_t index = 0; index < nodes.size();) {
        const Node& node = nodes[index];
        if (!Touches(node.box, from, inverseSpan)) {
            index = node.next;
            continue;
        }
        for (size_t i = node.first; i < node.first + node.count; ++i) {
            if (triangles[i].Crosses(from, span)) return true;
        }
        ++index;
    }
    return false;
}

}  // namespace baker
