#pragma once

#include <string_view>

#include "engine/foundation/string.h"

/// Operations on the text of a path. They take either slash and never touch a disk.
namespace orvandel {

/// The one form in which paths are compared: lower case, '/', no doubled separators, "." and ".." folded away where
/// they can be. A leading and a trailing separator are kept.
String CanonicalPath(std::string_view path);

/// False for a canonical path that is absolute or climbs above the folder it starts from.
bool StaysBelowRoot(std::string_view canonicalPath);

/// Removes the first component and its separator from `path` and returns that component.
std::string_view TakeComponent(std::string_view& path);

/// The last component.
String GetFileName(std::string_view path);

/// Everything before the last component, with its separator.
String GetDirectory(std::string_view path);

/// Appends a separator unless the path is empty or ends in one.
String AddTrailingBackslash(std::string_view path);

}  // namespace orvandel
