#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// The bytes of one open file. It stays usable when its device goes.
class FileImpl : NonCopyable {
public:
    virtual ~FileImpl() = default;

    virtual uint64_t GetLength() const = 0;
    /// Fills the whole buffer from a range that lies inside the file, or fails.
    virtual bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const = 0;
};

/// A place that files come from. It is handed canonical paths below the root, from any thread.
class FileDevice : NonCopyable {
public:
    virtual ~FileDevice() = default;

    /// Nothing when the device does not have the file.
    virtual std::optional<uint64_t> FindLength(const String& path) const = 0;
    /// Null when the file cannot be had.
    virtual std::unique_ptr<FileImpl> Open(const String& path) const = 0;
};

}  // namespace orvandel
