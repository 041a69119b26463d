#pragma once

/// Maps addresses to pointer-sized values, for walks that must know what they have met before. A key may be present
/// more than once.

#include <cstdint>

namespace sinew {

struct sinew_pointer_hash;

sinew_pointer_hash* NewPointerHash();
void DeletePointerHash(sinew_pointer_hash* hash);

/// Adds an entry even when the key is present already.
void AddPointerToHash(sinew_pointer_hash* hash, const void* key, uintptr_t data);

/// True when it replaced the data of a present key, false when it added the key.
bool SetHashedPointerData(sinew_pointer_hash* hash, const void* key, uintptr_t data);

/// An absent key gives false and data of 0.
bool GetHashedPointerData(const sinew_pointer_hash* hash, const void* key, uintptr_t& data);
bool HashedPointerKeyExists(const sinew_pointer_hash* hash, const void* key);

/// Removes one entry with the key, if there is any.
void RemovePointerFromHash(sinew_pointer_hash* hash, const void* key);

}  // namespace sinew
