#pragma once

#include "sinew/file/file_info.h"

namespace sinew {

/// Whether the numbers in a tree that is already safe to walk also make sense: the indices, counts and formats that
/// sampling and skinning trust. Logs the first fault.
bool FileInfoIsValid(const sinew_file_info& info);

}  // namespace sinew
