#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::chime {

/// The bytes of a sound file, wherever they are kept. A stream's reader is called from a background thread, though
/// never from two threads at once.
class Reader {
public:
    virtual ~Reader() = default;

    virtual std::uint64_t Size() const = 0;

    /// Returns the number of bytes read, which falls short only at the end of the file or on an error.
    virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) = 0;
};

}  // namespace platform::chime
