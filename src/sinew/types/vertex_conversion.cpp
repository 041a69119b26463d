#include "sinew/types/vertex_conversion.h"

#include <algorithm>

#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

/// Zero is the empty value of these, and they have no inside to be matched by name.
bool CanBeCopied(MemberType type) {
    return type == MemberType::StringMember || (type >= MemberType::Real32Member && type <= MemberType::Real16Member);
}

}  // namespace

bool BuildVertexCopyPlan(const TypeDefinition* destLayout, const TypeDefinition* sourceLayout,
                         std::span<VertexCopyEntry> entries, int32_t& entryCount, bool& identical) {
    identical = false;
    bool alike = GetTotalObjectSize(destLayout) == GetTotalObjectSize(sourceLayout);
    size_t count = 0;
    int32_t destOffset = 0;
    for (const TypeDefinition& member : Members(destLayout)) {
        const TypeDefinition* match;
        const int32_t sourceOffset = FindMemberOffset(sourceLayout, member.Name, match);
        if (count == entries.size() || !CanBeCopied(member.Type) || (match && match->Type != member.Type)) return false;

        const int32_t size = GetMemberTypeSize(member);
        const int32_t sourceSize = match ? GetMemberTypeSize(*match) : 0;
        entries[count++] = {match ? sourceOffset : 0, std::min(size, sourceSize), size};
        alike = alike && sourceOffset == destOffset && sourceSize == size;
        destOffset += size;
    }
    entryCount = static_cast<int32_t>(count);
    identical = alike;
    return true;
}

void RunVertexCopyPlan(int32_t vertexCount, std::span<const VertexCopyEntry> plan, void* dest, int32_t destVertexSize,
                       const void* source, int32_t sourceVertexSize) {
    for (ptrdiff_t vertex = 0; vertex < vertexCount; ++vertex) {
        uint8_t* to = OffsetBytes(dest, vertex * destVertexSize);
        const uint8_t* from = OffsetBytes(source, vertex * sourceVertexSize);
        for (const VertexCopyEntry& entry : plan) {
            if (entry.CopySize > 0) std::memcpy(to, from + entry.SourceOffset, entry.CopySize);
            to += entry.DestSize;
        }
    }
}

void ConvertVertexLayouts(int32_t vertexCount, const TypeDefinition* sourceLayout, const void* sourceVertices,
                          const TypeDefinition* destLayout, void* destVertices) {
    const int32_t sourceSize = GetTotalObjectSize(sourceLayout);
    const int32_t destSize = GetTotalObjectSize(destLayout);
    if (vertexCount <= 0 || destSize == 0) return;
    const size_t totalSize = static_cast<size_t>(vertexCount) * destSize;

    VertexCopyEntry plan[kMaxVertexCopyEntries];
    int32_t entryCount;
    bool identical;
    if (!BuildVertexCopyPlan(destLayout, sourceLayout, plan, entryCount, identical)) {
        for (ptrdiff_t vertex = 0; vertex < vertexCount; ++vertex) {
            ConvertSingleObject(sourceLayout, OffsetBytes(sourceVertices, vertex * sourceSize), destLayout,
                                OffsetBytes(destVertices, vertex * destSize));
        }
    } else if (identical) {
        std::memcpy(destVertices, sourceVertices, totalSize);
    } else {
        std::memset(destVertices, 0, totalSize);
        RunVertexCopyPlan(vertexCount, std::span(plan, entryCount), destVertices, destSize, sourceVertices, sourceSize);
    }
}

}  // namespace sinew
