#pragma once

#include <map>
#include <unordered_map>

#include "sinew/core/memory.h"
#include "sinew/core/string_table.h"
#include "sinew/file/write/data_tree_writer.h"

namespace sinew {

/// What to write and where it goes; the work is `TreeWrite`'s.
struct sinew_file_data_tree_writer {
    const TypeDefinition* rootType;
    const void* root;
    uint32_t flags;
    int32_t typeSection;
    int32_t objectSection;
    sinew_file_string_callback stringCallback;
    void* stringCallbackData;
    const sinew_file* sourceFile;
    std::unordered_map<const TypeDefinition*, int32_t> sectionForType;
    std::unordered_map<const void*, int32_t> sectionForObject;

    /// The section that the thing at the address is tied to, or else the usual one.
    int32_t SectionOf(const void* address, int32_t usual) const;
    int32_t SectionForObjectsOf(const TypeDefinition* type) const;
};

/// One pass of a tree into one builder, depth first. Chunks are patched in a copy, never in the tree: that may be
/// constant, or in use on another thread.
class TreeWrite {
public:
    /// Strings are made unique in `strings`, which must outlive the write.
    TreeWrite(const sinew_file_data_tree_writer& settings, sinew_file_builder* builder, StringTable* strings)
        : settings(settings), builder(builder), strings(strings) {}

    void Run();

private:
    using Location = sinew_file_location;

    /// A member that has been written and whose target has not. These wait on a stack, so that a long linked list
    /// needs no deep recursion.
    struct Link {
        TypeDefinition member;
        const uint8_t* field;
        Location location;
    };

    Location WriteObjects(const TypeDefinition* type, const void* first, int32_t count, int32_t section, bool isSingle);
    Location WriteObject(const TypeDefinition* type, const void* object);
    Location WriteSlots(const TypeDefinition* type, const void* slots, int32_t count, int32_t section);
    Location WriteString(const char* string);
    Location WriteType(const TypeDefinition* type);
    Location WriteChunk(int32_t section, uint32_t marshalling, size_t size, const void* data);

    void FollowLinks();
    void Follow(const Link& link);
    void Normalize(const TypeDefinition& member, uint8_t* field) const;
    uintptr_t StringValue(const char* string) const;
    const TypeDefinition* FirstEqualType(const TypeDefinition* type);

    const sinew_file_data_tree_writer& settings;
    sinew_file_builder* builder;
    StringTable* strings;
    Vector<Link> links;
    // By address and size: an object and a longer array may start in the same place.
    std::map<std::pair<uintptr_t, size_t>, Location> writtenObjects;
    // By the address of the table's copy, so that equal strings are written once.
    std::unordered_map<const char*, Location> writtenStrings;
    std::unordered_map<const TypeDefinition*, Location> writtenTypes;
    std::multimap<uint32_t, const TypeDefinition*> typesByCRC;
};

}  // namespace sinew
