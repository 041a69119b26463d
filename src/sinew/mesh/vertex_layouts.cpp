#include "sinew/mesh/vertex_layouts.h"

#include <algorithm>
#include <charconv>

#include "sinew/core/strings.h"

namespace sinew {
namespace {

constexpr const char* kSpatialNames[] = {
    VertexPositionName,    VertexNormalName,      VertexTangentName, VertexBinormalName, VertexTangentBinormalCrossName,
    VertexBoneWeightsName, VertexBoneIndicesName,
};

void NumberName(const char* prefix, int32_t index, VertexMemberName& name) {
    char* digits = std::copy_n(prefix, StringLength(prefix), name);
    *std::to_chars(digits, name + sizeof name - 1, index).ptr = '\0';
}

}  // namespace

void GetVertexTextureCoordinatesName(int32_t index, VertexMemberName& name) {
    NumberName("TextureCoordinates", index, name);
}

void GetVertexDiffuseColorName(int32_t index, VertexMemberName& name) {
    NumberName("DiffuseColor", index, name);
}

void GetVertexSpecularColorName(int32_t index, VertexMemberName& name) {
    NumberName("SpecularColor", index, name);
}

bool IsSpatialVertexMember(const char* name) {
    return std::ranges::any_of(kSpatialNames, [=](const char* spatial) { return StringsAreEqual(name, spatial); });
}

int32_t GetVertexBoneCount(const TypeDefinition* layout) {
    for (const char* name : {VertexBoneWeightsName, VertexBoneIndicesName}) {
        const int32_t index = GetVertexComponentIndex(name, layout);
        if (index >= 0) return GetMemberArrayWidth(layout[index]);
    }
    return 0;
}

int32_t GetVertexChannelCount(const TypeDefinition* layout) {
    int32_t count = 0;
    for (const TypeDefinition& member : Members(layout)) count += !IsSpatialVertexMember(member.Name);
    return count;
}

int32_t GetVertexComponentCount(const TypeDefinition* layout) {
    int32_t count = 0;
    for (const TypeDefinition& member : Members(layout)) count += !StringsAreEqual(member.Name, VertexBoneWeightsName);
    return count;
}

int32_t GetVertexComponentIndex(const char* name, const TypeDefinition* layout) {
    for (const TypeDefinition& member : Members(layout)) {
        if (StringsAreEqualLowercaseOrCallback(member.Name, name)) return static_cast<int32_t>(&member - layout);
    }
    return -1;
}

}  // namespace sinew
