#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// A regular file open for reading. Reads carry their own offset, so any number of threads may share one.
class ReadOnlyFile {
public:
    /// Null when the path does not name a readable regular file.
    static std::unique_ptr<ReadOnlyFile> Open(const std::string& path);

    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    std::uint64_t Size() const { return size; }

    /// Returns the number of bytes read, which falls short only at the end of the file or on an error.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> destination) const;

private:
    ReadOnlyFile(int descriptor, std::uint64_t size) : descriptor(descriptor), size(size) {}

    int descriptor;
    std::uint64_t size;
};

bool FileExists(const std::string& path);

std::optional<std::vector<std::byte>> ReadWholeFile(const std::string& path);

/// Writes a temporary file, syncs it and renames it over `path`: however the program ends, the file holds either
/// all of its old contents or all of the new. On failure the old file is untouched.
bool ReplaceFile(const std::string& path, std::span<const std::byte> contents);

/// Deletes the temporary files that `ReplaceFile` leaves beside `path` when the program dies while writing them:
/// regular files of that folder named after `path` with a thread number and ".tmp". Nothing else is touched. Call it
/// only while no `ReplaceFile` of that path is under way.
void RemoveLeftoverTemporaries(const std::string& path);

}  // namespace platform
