#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/foundation/math/vector.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// Reads little-endian values from borrowed bytes. Reading past the end gives zeros and sets an error that stays, so a
/// parser can read a whole record and ask once.
class MemoryInputStream {
public:
    explicit MemoryInputStream(std::span<const uint8_t> bytes) : bytes(bytes) {}

    uint8_t ReadUInt8();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    Vector3 ReadVector3();
    /// A 32-bit length, then that many bytes.
    String ReadString();

    /// A 32-bit number of elements that is safe to allocate by: it is an error, and 0, when what is left could not hold
    /// that many of at least `elementSize` bytes.
    uint32_t ReadCount(size_t elementSize);

    /// The next bytes, in place; empty on error.
    std::span<const uint8_t> ReadBytes(size_t count);
    void Skip(size_t count) { ReadBytes(count); }

    size_t GetPosition() const { return position; }
    size_t GetRemaining() const { return bytes.size() - position; }

    bool HasError() const { return error; }
    /// For a parser that finds a value it cannot accept.
    void SetError() { error = true; }

private:
    uint64_t ReadLittleEndian(size_t size);

    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool error = false;
};

}  // namespace orvandel
