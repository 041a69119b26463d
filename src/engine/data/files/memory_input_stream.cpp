#include "engine/data/files/memory_input_stream.h"

#include <bit>

namespace orvandel {

std::span<const uint8_t> MemoryInputStream::ReadBytes(size_t count) {
    if (count > GetRemaining()) error = true;
    if (error) return {};
    position += count;
    return bytes.subspan(position - count, count);
}

uint64_t MemoryInputStream::ReadLittleEndian(size_t size) {
    uint64_t value = 0;
    int shift = 0;
    for (const uint64_t byte : ReadBytes(size)) {
        value |= byte << shift;
        shift += 8;
    }
    return value;
}

uint8_t MemoryInputStream::ReadUInt8() {
    return static_cast<uint8_t>(ReadLittleEndian(1));
}

uint16_t MemoryInputStream::ReadUInt16() {
    return static_cast<uint16_t>(ReadLittleEndian(2));
}

uint32_t MemoryInputStream::ReadUInt32() {
    return static_cast<uint32_t>(ReadLittleEndian(4));
}

uint64_t MemoryInputStream::ReadUInt64() {
    return ReadLittleEndian(8);
}

float MemoryInputStream::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

double MemoryInputStream::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

// Braces, because they evaluate left to right.
Vector3 MemoryInputStream::ReadVector3() {
    return Vector3{ReadFloat(), ReadFloat(), ReadFloat()};
}

String MemoryInputStream::ReadString() {
    const std::span<const uint8_t> text = ReadBytes(ReadUInt32());
    return std::string(text.begin(), text.end());
}

uint32_t MemoryInputStream::ReadCount(size_t elementSize) {
    const uint32_t count = ReadUInt32();
    if (count > GetRemaining() / elementSize) error = true;
    return error ? 0 : count;
}

}  // namespace orvandel
