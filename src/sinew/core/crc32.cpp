#include "sinew/core/crc32.h"

#include <array>

namespace sinew {
namespace {

constexpr std::array<uint32_t, 256> kTable = [] {
    constexpr uint32_t kReflectedPolynomial = 0xEDB88320;
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
        uint32_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit) remainder = remainder >> 1 ^ (remainder & 1 ? kReflectedPolynomial : 0);
        table[byte] = remainder;
    }
    return table;
}();

}  // namespace

void AccumulateCRC32(uint32_t& state, size_t count, const void* bytes) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    uint32_t crc = state;
    for (size_t i = 0; i < count; ++i) crc = crc >> 8 ^ kTable[(crc ^ data[i]) & 0xFF];
    state = crc;
}

}  // namespace sinew
