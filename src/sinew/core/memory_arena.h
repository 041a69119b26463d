#pragma once

/// An arena collects blocks that are freed together. A push that fails gives null and leaves the arena as it was.
/// One thread at a time.

#include <cstddef>
#include <cstdint>

namespace sinew {

struct sinew_memory_arena;

sinew_memory_arena* NewMemoryArena();
void FreeMemoryArena(sinew_memory_arena* arena);

/// Frees every block and keeps the alignment.
void ClearArena(sinew_memory_arena* arena);

int32_t GetArenaAlignment(const sinew_memory_arena* arena);
void SetArenaAlignment(sinew_memory_arena* arena, int32_t alignment);

/// A size of 0 gives null without a message.
void* MemoryArenaPush(sinew_memory_arena* arena, ptrdiff_t size);
void* MemoryArenaPushBinary(sinew_memory_arena* arena, ptrdiff_t size, const void* data);
char* MemoryArenaPushString(sinew_memory_arena* arena, const char* string);

}  // namespace sinew
