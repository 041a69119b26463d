#pragma once

/// Converts whole arrays of vertices. When the layouts differ only in which members they have, in their order or in
/// their widths, a plan of plain copies is worked out once; otherwise each vertex is converted as an object.

#include <span>

#include "sinew/types/data_type.h"

namespace sinew {

/// Fills one member of a destination vertex; what it does not copy stays zero.
struct VertexCopyEntry {
    int32_t SourceOffset;
    int32_t CopySize;
    int32_t DestSize;
};

inline constexpr int32_t kMaxVertexCopyEntries = 32;

/// False when a member needs converting or the entries run out. `identical` says that one copy of everything will do.
bool BuildVertexCopyPlan(const TypeDefinition* destLayout, const TypeDefinition* sourceLayout,
                         std::span<VertexCopyEntry> entries, int32_t& entryCount, bool& identical);

/// The destination must have been cleared.
void RunVertexCopyPlan(int32_t vertexCount, std::span<const VertexCopyEntry> plan, void* dest, int32_t destVertexSize,
                       const void* source, int32_t sourceVertexSize);

void ConvertVertexLayouts(int32_t vertexCount, const TypeDefinition* sourceLayout, const void* sourceVertices,
                          const TypeDefinition* destLayout, void* destVertices);

}  // namespace sinew
