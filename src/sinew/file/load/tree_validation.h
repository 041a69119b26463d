#pragma once

/// The walk that makes a loaded tree safe to use: every type is sound, every object, array and string that can be
/// reached lies wholly inside a section, and objects are aligned. It visits each object once and never looks inside
/// arrays that hold no pointers. It knows nothing of what the numbers mean.

#include "sinew/file/file.h"

namespace sinew {

/// Walks from the root by the types that the file brings, unless that has been done already.
bool CheckFileTree(sinew_file* file);

/// Walks from the root by one of the library's own types, for a file that was written without its type tree.
bool CheckFileTreeAs(const sinew_file* file, const TypeDefinition* type);

}  // namespace sinew
