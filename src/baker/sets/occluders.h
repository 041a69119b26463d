#pragma once

#include "baker/sets/set.h"
#include "engine/foundation/math/bounds.h"

namespace baker {

/// The triangles of a set that cast shadows, in a tree of boxes.
class Occluders {
public:
    explicit Occluders(const Shape& scenery);

    /// Whether anything lies between the two points.
    bool Blocks(const Vector3& from, const Vector3& to) const;

private:
    struct Triangle {
        Vector3 corner, edge1, edge2;

        Vector3 Centre() const { return corner + (edge1 + edge2) / 3; }
        bool Crosses(const Vector3& from, const Vector3& span) const;
    };

    /// Nodes are in depth-first order, so a search needs no stack. Only leaves have triangles.
    struct Node {
        orvandel::BoundingBox box;
        size_t first = 0, count = 0;
        size_t next = 0;  ///< The node after all that lie inside this one.
    };

    void Build(size_t first, size_t count);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

}  // namespace baker
