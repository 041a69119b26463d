#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/data/files/file_device.h"

namespace orvandel {

/// Reads a file of the `FileSystem` piece by piece. Copies share the open file, each with a position of its own, and
/// the last one closes it. A closed file acts as an empty one.
class File {
public:
    enum class Origin { Start, Current, End };

    bool Open(std::string_view path);
    void Close() { *this = {}; }
    bool IsOpen() const { return impl != nullptr; }

    uint64_t GetLength() const { return impl ? impl->GetLength() : 0; }
    uint64_t GetPosition() const { return position; }

    /// Returns the new position, which stays inside the file.
    uint64_t Seek(int64_t offset, Origin origin = Origin::Start);

    /// Returns the bytes read: fewer than `count` at the end of the file, 0 on failure.
    size_t Read(void* buffer, size_t count);

private:
    std::shared_ptr<const FileImpl> impl;
    uint64_t position = 0;
};

}  // namespace orvandel
