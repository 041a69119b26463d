#include "sinew/core/string_table.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "sinew/core/hash_table.h"
#include "sinew/core/memory_arena.h"
#include "sinew/core/strings.h"

namespace sinew {

struct StringTable {
    static constexpr ptrdiff_t kBlockSize = 4000;

    ~StringTable() { FreeMemoryArena(blocks); }

    char* Reserve(ptrdiff_t size) {
        // An oversized string gets a block of its own, so that the one being filled stays current.
        if (size > kBlockSize) return static_cast<char*>(MemoryArenaPush(blocks, size));
        if (size > room) {
            void* block = MemoryArenaPush(blocks, kBlockSize);
            if (!block) return nullptr;
            cursor = static_cast<char*>(block);
            room = kBlockSize;
        }
        room -= size;
        return std::exchange(cursor, cursor + size);
    }

    HashTable index;
    sinew_memory_arena* blocks = NewMemoryArena();
    char* cursor = nullptr;
    ptrdiff_t room = 0;
};

StringTable* NewStringTable() {
    Owned<StringTable> table(New<StringTable>());
    return table && table->blocks ? table.release() : nullptr;
}

void FreeStringTable(StringTable* table) {
    Delete(table);
}

const char* MapString(StringTable* table, const char* string) {
    const std::string_view text = string ? string : "";
    const uint64_t key = std::hash<std::string_view>()(text);
    const auto isSame = [&](uintptr_t data) { return text == reinterpret_cast<const char*>(data); };
    if (const HashTable::Entry* entry = table->index.Find(key, isSame)) {
        return reinterpret_cast<const char*>(entry->data);
    }

    // A copy that cannot be indexed is still a good string.
    const char* copy = PushString(table, string);
    if (copy) table->index.Add(key, reinterpret_cast<uintptr_t>(copy));
    return copy;
}

char* PushStringBytes(StringTable* table, int32_t length, const void* source) {
    if (!Require(length >= 0, LogOrigin::StringTable, "Length >= 0")) return nullptr;
    char* text = table->Reserve(ptrdiff_t{length} + 1);
    if (!text) return nullptr;
    if (source) std::memcpy(text, source, static_cast<size_t>(length));
    text[length] = '\0';
    return text;
}

char* PushString(StringTable* table, const char* string) {
    return PushStringBytes(table, StringLength(string), string);
}

char* PushStringRange(StringTable* table, const char* start, const char* end) {
    return PushStringBytes(table, static_cast<int32_t>(end - start), start);
}

char* PushStringSpace(StringTable* table, int32_t length) {
    return PushStringBytes(table, length, nullptr);
}

}  // namespace sinew
