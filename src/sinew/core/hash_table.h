#pragma once

#include <cstddef>
#include <cstdint>

#include "sinew/core/memory.h"

namespace sinew {

/// The index behind the pointer hash and the string table: integer keys, which may repeat, each with one word of data.
/// Unlike a standard container it survives running out of memory. Adding or removing moves the entries.
class HashTable {
public:
    struct Entry {
        uint64_t key;
        uintptr_t data;
        bool used;
    };

    /// False when there is no room.
    bool Add(uint64_t key, uintptr_t data);
    void Remove(Entry& entry);

    /// An entry with the key whose data the predicate accepts, or null.
    template <class Predicate>
    Entry* Find(uint64_t key, Predicate accepts) const {
        if (count == 0) return nullptr;
        for (size_t slot = HomeOf(key); entries[slot].used; slot = After(slot)) {
            if (entries[slot].key == key && accepts(entries[slot].data)) return &entries[slot];
        }
        return nullptr;
    }

    Entry* Find(uint64_t key) const {
        return Find(key, [](uintptr_t) { return true; });
    }

private:
    size_t HomeOf(uint64_t key) const;
    size_t After(size_t slot) const { return (slot + 1) & (capacity - 1); }
    void Place(const Entry& entry);
    bool Grow();

    // Linear probing in a power of two of slots, at most half of them used.
    Owned<Entry[]> entries;
    size_t capacity = 0;
    size_t count = 0;
};

}  // namespace sinew
