#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole files on disk. Jobs go through `Job` instead, which notes what they touch.
namespace baker {

inline std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::optional<std::string> ReadFile(const std::string& path);

/// Makes the folders on the way. Another process sees the old file or the new one, never a part of either.
/// Unlike a save it is not synced: there are thousands, and all can be made again.
bool ReplaceFile(const std::string& path, std::string_view bytes);

/// Every file at any depth below `folder`, relative to it and sorted. Hidden files are left out.
std::vector<std::string> FilesBelow(const std::string& folder);

/// "a/b/c.cast.xml" gives "a/b/", with the slash.
std::string FolderOf(std::string_view path);

/// "a/b/c.cast.xml" gives "c".
std::string StemOf(std::string_view path);

/// The file that `reference` means when it is written in the content file `from`: a neighbour of that file or,
/// after a leading slash, a path from the top of the content folder.
std::string ResolveReference(std::string_view from, std::string_view reference);

}  // namespace baker
