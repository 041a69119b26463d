#include "baker/sets/gimg_writer.h"

#include "engine/data/files/memory_output_stream.h"
#include "engine/foundation/math/bounds.h"
#include "engine/foundation/math/color.h"

namespace baker {
namespace {

using orvandel::MemoryOutputStream;

constexpr uint32_t kMagic = 0xAFFE0003;
constexpr uint8_t kInterleaved = 1;
constexpr uint8_t kNoPadding = 0;
constexpr uint32_t kTriangleList = 4;

enum class Usage : uint32_t { Position = 0, Normal = 3, TexCoord = 5, Color = 10 };
enum class Component : uint32_t { Float = 0, Byte = 1, UInt32 = 5 };

struct ElementLayout {
    Usage usage;
    Component component;
    uint32_t count;
    uint32_t usageIndex = 0;
};

constexpr ElementLayout kIndexLayout{Usage::Position, Component::UInt32, 1};
constexpr ElementLayout kVertexLayout[] = {
    {Usage::Position, Component::Float, 3},    {Usage::Normal, Component::Float, 3},
    {Usage::Color, Component::Byte, 4},        {Usage::TexCoord, Component::Float, 2},
    {Usage::TexCoord, Component::Float, 2, 1},
};

void Write(MemoryOutputStream& out, const ElementLayout& layout) {
    out.WriteUInt32(static_cast<uint32_t>(layout.usage));
    out.WriteUInt32(static_cast<uint32_t>(layout.component));
    for (const uint32_t word : {layout.count, layout.usageIndex, 0u}) out.WriteUInt32(word);
}

void Write(MemoryOutputStream& out, const Vector3& first, const Vector3& second) {
    for (const float value : {first.x, first.y, first.z, second.x, second.y, second.z}) out.WriteFloat(value);
}

void Write(MemoryOutputStream& out, const MeshVertex& vertex) {
    Write(out, vertex.position, vertex.normal);
    const orvandel::Color32 color(orvandel::ColorF(vertex.color.x, vertex.color.y, vertex.color.z, vertex.color.w));
    for (const uint8_t byte : {color.B(), color.G(), color.R(), color.A()}) out.WriteUInt8(byte);
    for (const float value : {vertex.uv.x, vertex.uv.y, vertex.lightmapUv.x, vertex.lightmapUv.y})
        out.WriteFloat(value);
}

void WriteMaterial(MemoryOutputStream& out, const std::string& name, const GimgMeshSource& mesh) {
    out.WriteString(name);
    out.WriteString("");
    out.WriteString(mesh.materialType);
    out.WriteCount(mesh.maps.size());
    for (const MaterialMap& map : mesh.maps) {
        out.WriteString(map.usage);
        out.WriteString(map.texture);
    }
}

void WriteMesh(MemoryOutputStream& out, const GimgMeshSource& mesh, uint32_t material) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const Patch* patch : mesh.patches) {
        for (const uint32_t index : patch->indices) indices.push_back(index + static_cast<uint32_t>(vertices.size()));
        vertices.insert(vertices.end(), patch->vertices.begin(), patch->vertices.end());
    }
    orvandel::BoundingBox box;
    for (const MeshVertex& vertex : vertices) box.Merge(vertex.position);

    out.WriteUInt8(kInterleaved);
    out.WriteString("mesh" + std::to_string(material));
    Write(out, box.minimum, box.maximum);
    out.WriteCount(vertices.size());
    out.WriteCount(std::size(kVertexLayout));
    for (const ElementLayout& layout : kVertexLayout) Write(out, layout);
    out.WriteUInt8(kNoPadding);
    for (const MeshVertex& vertex : vertices) Write(out, vertex);

    out.WriteCount(1);
    out.WriteUInt32(material);
    Write(out, box.minimum, box.maximum);
    out.WriteUInt32(kTriangleList);
    out.WriteCount(indices.size() / 3);
    Write(out, kIndexLayout);
    out.WriteCount(indices.size());
    out.WriteUInt8(kNoPadding);
    for (const uint32_t index : indices) out.WriteUInt32(index);
}

}  // namespace

std::vector<uint8_t> EncodeGimg(std::span<const GimgModelSource> models) {
    MemoryOutputStream out;
    out.WriteUInt32(kMagic);

    size_t meshCount = 0;
    for (const GimgModelSource& model : models) meshCount += model.meshes.size();
    out.WriteCount(meshCount);
    for (const GimgModelSource& model : models) {
        for (const GimgMeshSource& mesh : model.meshes) WriteMaterial(out, model.name, mesh);
    }

    uint32_t material = 0;
    out.WriteCount(models.size());
    for (const GimgModelSource& model : models) {
        out.WriteString(model.name);
        out.WriteCount(model.meshes.size());
        for (const GimgMeshSource& mesh : model.meshes) WriteMesh(out, mesh, material++);
    }
    return out.TakeBytes();
}

}  // namespace baker
