#include "sinew/codec/model_memory.h"

namespace sinew {

ModelMemory::ModelMemory(size_t capacity)
    : block(static_cast<std::byte*>(Allocate(capacity, kGrain))), capacity(block ? capacity : 0) {}

void* ModelMemory::Take(size_t bytes) {
    const size_t room = RoomFor(bytes);
    if (room > capacity - used) return nullptr;
    void* piece = block.get() + used;
    used += room;
    return piece;
}

}  // namespace sinew
