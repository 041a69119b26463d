#include "sinew/core/memory_arena.h"

#include <cstring>
#include <utility>

#include "sinew/core/aggr_allocator.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::ArenaAllocator;

struct ArenaChunk {
    ArenaChunk* older;
};

}  // namespace

struct sinew_memory_arena {
    int32_t alignment = kMinimumAlignment;
    ArenaChunk* newest = nullptr;
};

sinew_memory_arena* NewMemoryArena() {
    return New<sinew_memory_arena>();
}

void FreeMemoryArena(sinew_memory_arena* arena) {
    if (!arena) return;
    ClearArena(arena);
    Delete(arena);
}

void ClearArena(sinew_memory_arena* arena) {
    if (!RequireNotNull(arena, kOrigin, "Arena")) return;
    while (arena->newest) FreeMemoryBlock(std::exchange(arena->newest, arena->newest->older));
}

int32_t GetArenaAlignment(const sinew_memory_arena* arena) {
    return arena->alignment;
}

void SetArenaAlignment(sinew_memory_arena* arena, int32_t alignment) {
    if (Require(alignment > 0, kOrigin, "Align > 0")) arena->alignment = alignment;
}

void* MemoryArenaPush(sinew_memory_arena* arena, ptrdiff_t size) {
    if (!Require(size >= 0, kOrigin, "Size >= 0") || size == 0) return nullptr;

    AggrAllocator aggr;
    ArenaChunk* chunk;
    void* data;
    AggrAllocPtr(aggr, chunk);
    SetAggrAlignment(aggr, arena->alignment);
    AggrAllocPtr(aggr, data, static_cast<size_t>(size));
    if (EndAggrAlloc(aggr)) chunk->older = std::exchange(arena->newest, chunk);
    return data;
}

void* MemoryArenaPushBinary(sinew_memory_arena* arena, ptrdiff_t size, const void* data) {
    if (!Require(size > 0, kOrigin, "Size > 0") || !RequireNotNull(data, kOrigin, "Data")) return nullptr;
    void* copy = MemoryArenaPush(arena, size);
    return copy ? std::memcpy(copy, data, static_cast<size_t>(size)) : nullptr;
}

char* MemoryArenaPushString(sinew_memory_arena* arena, const char* string) {
    if (!RequireNotNull(string, kOrigin, "String")) return nullptr;
    return static_cast<char*>(MemoryArenaPushBinary(arena, static_cast<ptrdiff_t>(std::strlen(string) + 1), string));
}

}  // namespace sinew
