#pragma once

/// Moves every pointer of a tree by the same offset: for a tree that has been moved as a block, or for a raw image,
/// whose pointers are offsets from its start. Null stays null. The root's own type must be usable as it is; the types
/// of variants are rebased with the rest, and their member names count as strings.

#include <cstddef>

#include "sinew/types/data_type.h"

namespace sinew {

/// Gives the string for the number that a string field holds.
using sinew_rebase_string_callback = const char* (*)(void* data, uint32_t identifier);

bool RebasePointers(const TypeDefinition* type, void* object, ptrdiff_t offset, bool rebaseStrings);
bool RebasePointersStringCallback(const TypeDefinition* type, void* object, ptrdiff_t offset,
                                  sinew_rebase_string_callback callback, void* callbackData);

}  // namespace sinew
