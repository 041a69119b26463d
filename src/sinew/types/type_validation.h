#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "sinew/types/data_type.h"

namespace sinew {

/// Checks types that come from a file, so that the walkers can trust them: known member kinds, sound widths, an end
/// record, names that end, no type that holds itself inline, and sizes that fit. It remembers what it has passed, so
/// one validator checks each type of a file once.
class TypeValidator {
public:
    /// Gives the bytes that may be read from an address on; 0 for one that is not the file's.
    using ReadableBytes = std::function<size_t(const void* address)>;

    /// Names are not pointers in a file whose strings are yet to be remapped.
    explicit TypeValidator(ReadableBytes readableBytes, bool namesArePointers = true);

    /// Checks the type and all that it refers to; null passes. Logs the reason for a failure, after which the
    /// validator refuses everything.
    bool Validate(const TypeDefinition* type);

private:
    /// Of a type with its inline members spelt out.
    struct Extent {
        int64_t bytes = 0;
        int64_t members = 0;
        int32_t depth = 0;
    };

    const Extent* Measure(const TypeDefinition* type, int32_t depth);
    const char* FindFault(const TypeDefinition& member) const;
    std::nullptr_t Refuse(const char* reason);

    ReadableBytes readableBytes;
    bool namesArePointers;
    bool failed = false;
    std::unordered_map<const TypeDefinition*, Extent> passed;
    std::vector<const TypeDefinition*> pending;
};

}  // namespace sinew
