#include "sinew/core/hash_table.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace sinew {

bool HashTable::Add(uint64_t key, uintptr_t data) {
    if (count == capacity / 2 && !Grow()) return false;
    Place({key, data, true});
    ++count;
    return true;
}

void HashTable::Remove(Entry& entry) {
    // Later entries of the run move back into the gap, unless that would put them before their home slot.
    auto gap = static_cast<size_t>(&entry - entries.get());
    const size_t mask = capacity - 1;
    for (size_t slot = After(gap); entries[slot].used; slot = After(slot)) {
        if (((slot - HomeOf(entries[slot].key)) & mask) >= ((slot - gap) & mask)) {
            entries[std::exchange(gap, slot)] = entries[slot];
        }
    }
    entries[gap].used = false;
    --count;
}

size_t HashTable::HomeOf(uint64_t key) const {
    // Multiplying by 2^64 over the golden ratio spreads evenly spaced addresses over the top bits.
    constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;
    return key * kSpread >> (64 - std::countr_zero(capacity));
}

void HashTable::Place(const Entry& entry) {
    size_t slot = HomeOf(entry.key);
    while (entries[slot].used) slot = After(slot);
    entries[slot] = entry;
}

bool HashTable::Grow() {
    constexpr size_t kFirstCapacity = 64;
    const size_t grown = std::max(kFirstCapacity, capacity * 2);
    Owned<Entry[]> other(AllocateArray<Entry>(grown));
    if (!other) return false;
    std::fill_n(other.get(), grown, Entry{});

    entries.swap(other);
    const size_t oldCapacity = std::exchange(capacity, grown);
    for (size_t slot = 0; slot < oldCapacity; ++slot) {
        if (other[slot].used) Place(other[slot]);
    }
    return true;
}

}  // namespace sinew
