#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

void SetInt32Array(int32_t count, int32_t value, int32_t* destination);
void SetUInt32Array(int32_t count, uint32_t value, uint32_t* destination);
void ZeroUInt32Array(int32_t count, uint32_t* destination);

/// Writes `count` copies of a 16-bit value and gives the bytes written. The count is not negative.
int32_t Fill16(int16_t value, int32_t count, int16_t* destination);
bool BytesAreEqual(int32_t count, const void* a, const void* b);

/// The next multiple of any positive alignment; 0 stays 0.
constexpr size_t AlignUp(size_t value, size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

/// The checked form: unless both are positive it logs and gives the value back.
int32_t RoundUpToAlignment(int32_t value, int32_t alignment);

/// The same, wide enough that the product of two 32-bit sizes can be rounded before it is checked to fit.
int64_t AlignN(int64_t value, int64_t alignment);

/// The candidates that a binary search has left.
struct BinarySearchRange {
    int32_t First;
    int32_t Count;
};

constexpr void InitializeBinarySearch(BinarySearchRange& range, int32_t count) {
    range = {0, count > 0 ? count : 0};
}

constexpr bool BinarySearchHasItems(const BinarySearchRange& range) {
    return range.Count > 0;
}

constexpr int32_t BinarySearchMiddle(const BinarySearchRange& range) {
    return range.First + range.Count / 2;
}

constexpr void BinarySearchTakeLower(BinarySearchRange& range, int32_t middle) {
    range.Count = middle - range.First;
}

constexpr void BinarySearchTakeUpper(BinarySearchRange& range, int32_t middle) {
    range = {middle + 1, range.First + range.Count - middle - 1};
}

}  // namespace sinew
