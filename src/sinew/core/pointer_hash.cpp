#include "sinew/core/pointer_hash.h"

#include "sinew/core/hash_table.h"

namespace sinew {

struct sinew_pointer_hash {
    HashTable table;

    HashTable::Entry* Find(const void* key) const { return table.Find(reinterpret_cast<uintptr_t>(key)); }
};

sinew_pointer_hash* NewPointerHash() {
    return New<sinew_pointer_hash>();
}

void DeletePointerHash(sinew_pointer_hash* hash) {
    Delete(hash);
}

void AddPointerToHash(sinew_pointer_hash* hash, const void* key, uintptr_t data) {
    if (!hash->table.Add(reinterpret_cast<uintptr_t>(key), data)) {
        LogError(LogOrigin::Hash, "Out of space in pointer hash table");
    }
}

bool SetHashedPointerData(sinew_pointer_hash* hash, const void* key, uintptr_t data) {
    if (HashTable::Entry* entry = hash->Find(key)) {
        entry->data = data;
        return true;
    }
    AddPointerToHash(hash, key, data);
    return false;
}

bool GetHashedPointerData(const sinew_pointer_hash* hash, const void* key, uintptr_t& data) {
    const HashTable::Entry* entry = hash->Find(key);
    data = entry ? entry->data : 0;
    return entry != nullptr;
}

bool HashedPointerKeyExists(const sinew_pointer_hash* hash, const void* key) {
    return hash->Find(key) != nullptr;
}

void RemovePointerFromHash(sinew_pointer_hash* hash, const void* key) {
    if (HashTable::Entry* entry = hash->Find(key)) hash->table.Remove(*entry);
}

}  // namespace sinew
