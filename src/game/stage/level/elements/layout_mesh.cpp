#include "game/stage/level/elements/layout_mesh.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/stage/models/sinew_buffers.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

using Corners = std::array<int, 3>;

/// Zero when the vertices lack that element.
Vector3 SumOver(const Corners& corners, const VertexBuffer& vertices, const VertexElement& element) {
    const VertexFormat& format = vertices.GetFormat();
    Vector3 sum;
    if (!format.HasUsage(element.usage) || format.FindElement(element.usage) != element) return sum;

    const std::byte* first = vertices.GetData().data() + format.GetElementOffset(element.usage);
    for (const size_t index : corners) {
        Vector3 value;
        std::memcpy(&value, first + index * vertices.GetStride(), sizeof value);
        sum += value;
    }
    return sum;
}

void AppendTriangles(const MeshData& mesh, std::vector<LayoutTriangle>& triangles) {
    if (mesh.GetVertexCount() == 0) return;
    const Ref<VertexBuffer> vertices = CreateVertexBufferFromSinew(*mesh.Get().PrimaryVertexData, false);
    const auto isVertex = [&](int index) { return index >= 0 && index < vertices->GetVertexCount(); };

    for (int i = 0; i + 3 <= mesh.GetIndexCount(); i += 3) {
        const Corners corners{mesh.GetIndex(i), mesh.GetIndex(i + 1), mesh.GetIndex(i + 2)};
        if (!std::all_of(corners.begin(), corners.end(), isVertex)) continue;

        const Vector3 normal = SumOver(corners, *vertices, kNormalElement);
        triangles.push_back({SumOver(corners, *vertices, kPositionElement) / 3,
                             normal.LengthSquared() > 0 ? normal.Normalized() : kAxisY});
    }
}

}  // namespace

std::vector<LayoutTriangle> LoadLayoutTriangles(std::string_view path) {
    std::vector<LayoutTriangle> triangles;
    if (const Ref<SinewFile> file = SinewResourceManager::Instance().LoadFile(path)) {
        for (int i = 0; i < file->GetMeshCount(); ++i) AppendTriangles(file->GetMeshData(i), triangles);
    }
    return triangles;
}

}  // namespace tavrolo
