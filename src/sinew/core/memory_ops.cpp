#include "sinew/core/memory_ops.h"

#include <algorithm>
#include <cstring>

#include "sinew/core/log.h"

namespace sinew {

void SetInt32Array(int32_t count, int32_t value, int32_t* destination) {
    std::fill_n(destination, count, value);
}

void SetUInt32Array(int32_t count, uint32_t value, uint32_t* destination) {
    std::fill_n(destination, count, value);
}

void ZeroUInt32Array(int32_t count, uint32_t* destination) {
    SetUInt32Array(count, 0, destination);
}

int32_t Fill16(int16_t value, int32_t count, int16_t* destination) {
    std::fill_n(destination, count, value);
    return 2 * count;
}

bool BytesAreEqual(int32_t count, const void* a, const void* b) {
    return count <= 0 || std::memcmp(a, b, static_cast<size_t>(count)) == 0;
}

int32_t RoundUpToAlignment(int32_t value, int32_t alignment) {
    return static_cast<int32_t>(AlignN(value, alignment));
}

int64_t AlignN(int64_t value, int64_t alignment) {
    if (!Require(value > 0 && alignment > 0, LogOrigin::Memory, "Value > 0 && Alignment > 0")) return value;
    return static_cast<int64_t>(AlignUp(static_cast<uint64_t>(value), static_cast<uint64_t>(alignment)));
}

}  // namespace sinew
