#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "sinew/mesh/builder/growing_array.h"
#include "sinew/mesh/vertex_layouts.h"

namespace sinew {

/// The vertices and triangles of a mesh that is being built. Vertices made from the same position form a ring.
struct MeshDraft {
    static constexpr int32_t kNoTriangle = -1;

    struct Vertex {
        int32_t position;  // The position vertex it was made from, in the order they were pushed.
        int32_t nextInRing;
        int32_t triangle = kNoTriangle;  // One that uses it.
        int32_t triangleValue = 0;
        int32_t cornerValue = 0;
    };

    int32_t VertexCount() const { return static_cast<int32_t>(vertices.size()); }
    int32_t TriangleCount() const { return static_cast<int32_t>(materials.size()); }
    std::byte* Data(int32_t vertex) { return vertexBytes.data() + vertex * vertexSize; }
    const std::byte* Data(int32_t vertex) const { return vertexBytes.data() + vertex * vertexSize; }

    /// Appends a new position's vertex of uncleared data, alone in its ring. False, changing nothing, without memory.
    bool AddVertex(int32_t position) {
        if (!vertices.MakeRoom(1) || !vertexBytes.Resize(vertexBytes.size() + vertexSize)) return false;
        return vertices.PushBack({.position = position, .nextInRing = VertexCount()});
    }

    /// Appends a copy of `model`, links it into the ring behind it, and returns its index; -1, changing nothing,
    /// without memory.
    int32_t CloneVertex(int32_t model) {
        const int32_t clone = VertexCount();
        if (!vertices.MakeRoom(1) || !vertexBytes.Resize(vertexBytes.size() + vertexSize)) return -1;
        const Vertex copy = vertices[model];
        (void)vertices.PushBack(copy);
        vertices[model].nextInRing = clone;
        std::copy_n(Data(model), vertexSize, Data(clone));
        return clone;
    }

    /// The first vertex of `start`'s ring, from `start` on, that passes the test; -1 if none does.
    template <typename Test>
    int32_t FindInRing(int32_t start, Test test) const {
        int32_t vertex = start;
        do {
            if (test(vertex)) return vertex;
            vertex = vertices[vertex].nextInRing;
        } while (vertex != start);
        return -1;
    }

    const TypeDefinition* vertexType = nullptr;
    size_t vertexSize = 0;
    GrowingArray<std::byte> vertexBytes;
    GrowingArray<Vertex> vertices;
    GrowingArray<int32_t> corners;    // Three vertices for each triangle, in the order they were added.
    GrowingArray<int32_t> materials;  // One for each triangle.
};

}  // namespace sinew
