#include "game/stage/models/sinew_buffers.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/foundation/log.h"
#include "engine/foundation/string.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

using sinew::MemberType;

struct ComponentMapping {
    MemberType member;
    ComponentType component;
};

// Of the rows for one component type, the first is the way back.
constexpr ComponentMapping kComponents[] = {
    {MemberType::Real32Member, ComponentType::Float},  {MemberType::Real16Member, ComponentType::Float},
    {MemberType::Int8Member, ComponentType::Int8},     {MemberType::BinormalInt8Member, ComponentType::Int8},
    {MemberType::UInt8Member, ComponentType::UInt8},   {MemberType::NormalUInt8Member, ComponentType::UInt8},
    {MemberType::Int16Member, ComponentType::Int16},   {MemberType::BinormalInt16Member, ComponentType::Int16},
    {MemberType::UInt16Member, ComponentType::UInt16}, {MemberType::NormalUInt16Member, ComponentType::UInt16},
    {MemberType::Int32Member, ComponentType::Int32},   {MemberType::UInt32Member, ComponentType::UInt32},
};

struct UsageMapping {
    const char* name;
    VertexUsage usage;
    int index = 0;
};

// Of the rows for one usage, the first is the way back.
constexpr UsageMapping kUsages[] = {
    {"Position", VertexUsage::Position},
    {"Normal", VertexUsage::Normal},
    {"Binormal", VertexUsage::Binormal},
    {"Tangent", VertexUsage::Tangent},
    {"BoneWeights", VertexUsage::BoneWeights},
    {"BoneIndices", VertexUsage::BoneIndices},
    {"DiffuseColor0", VertexUsage::Color, 0},
    {"DiffuseColor1", VertexUsage::Color, 1},
    {"TextureCoordinates0", VertexUsage::TexCoord, 0},
    {"TextureCoordinates1", VertexUsage::TexCoord, 1},
    {"TextureCoordinates2", VertexUsage::TexCoord, 2},
    {"TextureCoordinates3", VertexUsage::TexCoord, 3},
    {"TextureCoordinates4", VertexUsage::TexCoord, 4},
    {"TextureCoordinates5", VertexUsage::TexCoord, 5},
    {"TextureCoordinates6", VertexUsage::TexCoord, 6},
    {"TextureCoordinates7", VertexUsage::TexCoord, 7},
    {"SpecularColor", VertexUsage::Unused},
    {"TangentBinormalCross", VertexUsage::Unused},
    {"VertexMorphCurve", VertexUsage::Unused},
};

/// A member of a name that the engine does not know is carried along unused: as a position, its first thought, it
/// would stand in front of the real one. A member that is no number has no element; its bytes stay in the Sinew vertex.
std::optional<VertexElement> ToElement(const SinewLayout& member) {
    const auto component = std::ranges::find(kComponents, member.Type, &ComponentMapping::member);
    if (component == std::end(kComponents)) return {};
    const std::string_view name = member.Name ? member.Name.Get() : "";
    const auto usage = std::ranges::find(kUsages, name, &UsageMapping::name);
    const UsageMapping mapping = usage != std::end(kUsages) ? *usage : UsageMapping{"", VertexUsage::Unused};
    return VertexElement{mapping.usage, component->component, sinew::GetMemberArrayWidth(member), mapping.index};
}

void CopyElement(const SinewLayout& member, const VertexElement& element, const uint8_t* from, std::byte* to) {
    if (member.Type != MemberType::Real16Member) {
        std::memcpy(to, from, element.GetSize());
        return;
    }
    for (int i = 0; i < element.count; ++i) {
        const auto half = sinew::LoadUnaligned<uint16_t>(from + i * sizeof(uint16_t));
        sinew::StoreUnaligned(to + i * sizeof(float), sinew::HalfToFloat(half));
    }
}

void Fill(VertexBuffer& buffer, const sinew::VariantArray& vertices) {
    std::byte* to = buffer.Lock();
    if (!to) return;
    const auto* from = static_cast<const uint8_t*>(vertices.Items.Get());
    const size_t fromStride = GetSinewVertexSize(vertices.Type), toStride = buffer.GetStride();

    for (const SinewLayout& member : sinew::Members(vertices.Type)) {
        const auto element = ToElement(member);
        if (element && buffer.GetFormat().HasUsage(element->usage)) {
            for (int v = 0; v < vertices.Count; ++v)
                CopyElement(member, *element, from + v * fromStride, to + v * toStride);
            to += element->GetSize();
        }
        from += sinew::GetMemberTypeSize(member);
    }
    buffer.Unlock();
}

}  // namespace

Ref<IndexBuffer> CreateIndexBufferFromSinewMesh(const sinew::sinew_mesh& mesh) {
    const int count = sinew::GetMeshIndexCount(mesh);
    const IndexFormat format = sinew::GetMeshBytesPerIndex(mesh) > 2 ? IndexFormat::UInt32 : IndexFormat::UInt16;
    auto buffer = MakeRef<IndexBuffer>(format, count);
    if (count > 0) sinew::CopyMeshIndices(mesh, buffer->GetBytesPerIndex(), buffer->Lock());
    buffer->Unlock();
    return buffer;
}

Ref<VertexBuffer> CreateVertexBufferFromSinew(const sinew::sinew_vertex_data& vertexData, bool dynamic) {
    VertexFormat format;
    AddSinewLayoutToVertexFormat(format, vertexData.Vertices.Type);
    format.RemoveUsage(VertexUsage::BoneIndices);
    format.RemoveUsage(VertexUsage::BoneWeights);

    auto buffer = MakeRef<VertexBuffer>(format, vertexData.Vertices.Count, dynamic);
    // Each device buffer of a dynamic one starts with the vertices, and the first is the current one again.
    for (int pass = 0; pass < (dynamic ? 2 : 1); ++pass) {
        Fill(*buffer, vertexData.Vertices);
        buffer->SwapBuffers();
    }
    return buffer;
}

void AddSinewLayoutToVertexFormat(VertexFormat& format, const SinewLayout* layout) {
    for (const SinewLayout& member : sinew::Members(layout)) {
        if (const auto element = ToElement(member)) format.AddElement(*element);
    }
}

std::vector<SinewLayout> VertexFormatToSinewLayout(const VertexFormat& format) {
    std::vector<SinewLayout> layout;
    for (const VertexElement& element : format.GetElements()) {
        const auto component = std::ranges::find(kComponents, element.type, &ComponentMapping::component);
        const MemberType type =
            component != std::end(kComponents) ? component->member : MemberType::EmptyReferenceMember;
        const auto usage = std::ranges::find_if(kUsages, [&](const UsageMapping& mapping) {
            return mapping.usage == element.usage && mapping.index == element.usageIndex;
        });
        layout.push_back(sinew::member::ValueKind{type}(usage != std::end(kUsages) ? usage->name : "", element.count));
    }
    layout.push_back(sinew::member::End());
    return layout;
}

int GetSinewVertexSize(const SinewLayout* layout) {
    return sinew::GetTotalObjectSize(layout);
}

int GetSinewMemberOffset(const SinewLayout* layout, const char* name) {
    const SinewLayout* member = nullptr;
    return std::max(sinew::FindMemberOffset(layout, name, member), 0);
}

void DumpSinewDataType(const SinewLayout* type) {
    LoadStepHook("Sinew data type definition:");
    for (const SinewLayout& member : sinew::Members(type)) {
        LoadStepHook("%s %s[%d]", sinew::GetMemberTypeName(member.Type), String(member.Name.Get()).CStr(),
                     sinew::GetMemberArrayWidth(member));
    }
}

}  // namespace tavrolo
