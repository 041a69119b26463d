#pragma once

/// Brings a whole tree of objects to another layout, in one block with the root at its start. Strings, and sub-trees
/// whose layouts already agree, are not copied: the source must outlive the result. Curves stored in the old
/// knots-and-controls layout become current ones. An array of several objects that take no room in the source is
/// refused with an error: nothing in the source would bound the size of its copy.

#include <cstddef>

#include "sinew/types/data_type.h"

namespace sinew {

/// 0 for a tree that is refused.
size_t GetConvertedTreeSize(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType);

/// The memory needs the size above and an alignment of 4. Gives the bytes used, or 0 for a tree that is refused.
size_t ConvertTree(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType, void* memory);

/// Free the result with FreeMemoryBlock. Null for a null source, a refused tree, or when memory runs out.
void* ConvertTreeToNewMemory(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType);

}  // namespace sinew
