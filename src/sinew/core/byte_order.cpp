#include "sinew/core/byte_order.h"

#include "sinew/core/ptr.h"

namespace sinew {
namespace {

template <class Unit>
void ReverseUnits(size_t sizeInBytes, void* data, Unit (*reverse)(Unit)) {
    auto* unit = static_cast<uint8_t*>(data);
    for (size_t left = sizeInBytes / sizeof(Unit); left > 0; --left, unit += sizeof(Unit)) {
        StoreUnaligned(unit, reverse(LoadUnaligned<Unit>(unit)));
    }
}

}  // namespace

void Reverse16Array(size_t sizeInBytes, void* data) {
    ReverseUnits(sizeInBytes, data, Reverse16);
}

void Reverse32Array(size_t sizeInBytes, void* data) {
    ReverseUnits(sizeInBytes, data, Reverse32);
}

void Reverse64Array(size_t sizeInBytes, void* data) {
    ReverseUnits(sizeInBytes, data, Reverse64);
}

}  // namespace sinew
