#include "game/stage/level/gimg/gimg_importer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace tavrolo {
namespace {

constexpr uint32_t kMagic = 0xAFFE0003;
constexpr uint8_t kInterleavedFlag = 0x01;
constexpr uint32_t kMaxComponents = 4;

/// Calls `read` as often as the next word says, or until the file proves damaged.
template <class Read>
void ReadList(MemoryInputStream& in, Read read) {
    for (uint32_t left = in.ReadUInt32(); left > 0 && !in.HasError(); --left) read();
}

BoundingBox ReadBounds(MemoryInputStream& in) {
    const Vector3 minimum = in.ReadVector3();
    return {minimum, in.ReadVector3()};
}

/// A component type that is not known takes up no room.
VertexElement ReadElement(MemoryInputStream& in) {
    const auto usage = static_cast<VertexUsage>(in.ReadUInt32());
    const uint32_t type = in.ReadUInt32();
    const uint32_t count = in.ReadUInt32();
    const uint32_t usageIndex = in.ReadUInt32();
    in.Skip(sizeof(uint32_t));

    if (type > static_cast<uint32_t>(ComponentType::Int32)) return {VertexUsage::Unused};
    if (count > kMaxComponents || usageIndex > INT_MAX) {
        in.SetError();
        return {VertexUsage::Unused};
    }
    return {usage, static_cast<ComponentType>(type), static_cast<int>(count), static_cast<int>(usageIndex)};
}

std::span<const uint8_t> ReadPaddedBlock(MemoryInputStream& in, size_t count, size_t stride) {
    in.Skip(in.ReadUInt8());
    if (count > INT_MAX) in.SetError();
    return in.ReadBytes(count * stride);
}

struct DataStream {
    explicit DataStream(MemoryInputStream& in)
        : element(ReadElement(in)), count(in.ReadUInt32()), bytes(ReadPaddedBlock(in, count, element.GetSize())) {}

    VertexElement element;
    uint32_t count;
    std::span<const uint8_t> bytes;
};

Ref<VertexBuffer> ReadInterleavedVertices(MemoryInputStream& in, uint32_t vertexCount) {
    VertexFormat format;
    ReadList(in, [&] { format.AddElement(ReadElement(in)); });
    const std::span<const uint8_t> bytes = ReadPaddedBlock(in, vertexCount, format.GetStride());
    if (in.HasError() || bytes.empty()) return nullptr;

    auto buffer = MakeRef<VertexBuffer>(std::move(format), static_cast<int>(vertexCount));
    std::memcpy(buffer->Lock(), bytes.data(), bytes.size());
    buffer->Unlock();
    return buffer;
}

/// Null unless the stream holds single values of 16 or 32 bits that all name a vertex.
Ref<IndexBuffer> CreateIndexBuffer(const DataStream& stream, uint32_t vertexCount) {
    const int storedSize = stream.element.GetComponentSize();
    if (stream.element.count != 1 || storedSize == 1) return nullptr;

    const IndexFormat format = stream.element.type == ComponentType::UInt16 ? IndexFormat::UInt16 : IndexFormat::UInt32;
    auto buffer = MakeRef<IndexBuffer>(format, static_cast<int>(stream.count));
    MemoryInputStream values(stream.bytes);
    std::byte* target = buffer->Lock();
    for (uint32_t i = 0; i < stream.count; ++i, target += buffer->GetBytesPerIndex()) {
        const uint32_t index = storedSize == 2 ? values.ReadUInt16() : values.ReadUInt32();
        if (index >= vertexCount) return nullptr;
        // The low bytes come first.
        std::memcpy(target, &index, buffer->GetBytesPerIndex());
    }
    buffer->Unlock();
    return buffer;
}

bool HasIndicesFor(uint32_t primitiveType, uint64_t primitiveCount, uint64_t indexCount) {
    struct Need {
        uint64_t each, extra;
    };
    // By `PrimitiveType`, from 1.
    static constexpr Need kNeeds[] = {{1, 0}, {2, 0}, {1, 1}, {3, 0}, {1, 2}, {1, 2}};

    if (primitiveType < 1 || primitiveType > std::size(kNeeds)) return false;
    const Need need = kNeeds[primitiveType - 1];
    return primitiveCount * need.each + need.extra <= indexCount;
}

}  // namespace

bool GimgImporter::Read(std::span<const uint8_t> bytes, GimgModels& models) {
    GimgImporter importer(bytes);
    MemoryInputStream& in = importer.in;
    if (in.ReadUInt32() != kMagic) return false;

    GimgModels read;
    ReadList(in, [&] { importer.materials.push_back(importer.ReadMaterial()); });
    ReadList(in, [&] { read.push_back(importer.ReadModel()); });
    if (in.HasError()) return false;

    std::move(read.begin(), read.end(), std::back_inserter(models));
    return true;
}

GimgImporter::MaterialEntry GimgImporter::ReadMaterial() {
    MaterialEntry entry;
    entry.description.materialName = in.ReadString();
    in.ReadString();  // The auxiliary name is for tools.

    const String type = in.ReadString();
    if (type == "MB-transparent") entry.blendMode = GimgBlendMode::Transparent;
    if (type == "MB_AlphaTest") entry.blendMode = GimgBlendMode::AlphaTested;

    ReadList(in, [&] {
        String usage = in.ReadString();
        entry.description.parameters.push_back({"Texture", std::move(usage), Variant(in.ReadString())});
    });
    return entry;
}

std::unique_ptr<GimgModel> GimgImporter::ReadModel() {
    auto model = std::make_unique<GimgModel>();
    model->SetName(in.ReadString());
    ReadList(in, [&] { model->meshes.push_back(ReadMesh(model->GetName())); });
    model->UpdateBounds();
    return model;
}

GimgMesh GimgImporter::ReadMesh(const String& modelName) {
    GimgMesh mesh;
    const bool interleaved = in.ReadUInt8() & kInterleavedFlag;
    mesh.name = in.ReadString();
    mesh.bounds = ReadBounds(in);

    const uint32_t vertexCount = in.ReadUInt32();
    if (interleaved) {
        mesh.vertexBuffer = ReadInterleavedVertices(in, vertexCount);
    } else {
        ReadList(in, [&] { const DataStream skipped(in); });
    }
    ReadList(in, [&] { mesh.subMeshes.push_back(ReadSubMesh(modelName, mesh.name, vertexCount)); });
    return mesh;
}

GimgSubMesh GimgImporter::ReadSubMesh(const String& modelName, const String& meshName, uint32_t vertexCount) {
    GimgSubMesh part;
    const uint32_t materialIndex = in.ReadUInt32();
    part.bounds = ReadBounds(in);
    const uint32_t primitiveType = in.ReadUInt32();
    const uint32_t primitiveCount = in.ReadUInt32();
    const DataStream indices(in);

    if (!in.HasError()) part.indexBuffer = CreateIndexBuffer(indices, vertexCount);
    if (!part.indexBuffer || materialIndex >= materials.size() ||
        !HasIndicesFor(primitiveType, primitiveCount, indices.count)) {
        in.SetError();
        return part;
    }
    part.primitiveType = static_cast<PrimitiveType>(primitiveType);
    part.primitiveCount = static_cast<int>(primitiveCount);

    MaterialEntry& entry = materials[materialIndex];
    entry.description.modelName = modelName;
    entry.description.meshName = meshName;
    part.blendMode = entry.blendMode;
    MaterialShaderAssembly::Assemble(entry.description, part.material, part.shader);
    return part;
}

}  // namespace tavrolo
