#include "engine/data/files/memory_output_stream.h"

namespace orvandel {

void MemoryOutputStream::WriteString(std::string_view text) {
    WriteCount(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void MemoryOutputStream::WriteBytes(std::span<const uint8_t> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

void MemoryOutputStream::WriteLittleEndian(uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace orvandel
