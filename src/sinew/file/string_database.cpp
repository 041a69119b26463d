#include "sinew/file/string_database.h"

#include "sinew/core/crc32.h"
#include "sinew/core/hash_table.h"
#include "sinew/core/strings.h"
#include "sinew/file/load/tree_validation.h"
#include "sinew/types/member_iterator.h"
#include "sinew/types/pointer_members.h"

namespace sinew {
namespace {

/// Finds every place in a tree that holds a string index, each once however many paths lead to it.
class StringSlotSearch {
public:
    /// False when memory runs out.
    bool Run(const Variant& root) {
        AddType(root.Type);
        AddObject(root.Type, root.Object);
        while (!objects.empty()) {
            const Variant next = objects.back();
            objects.pop_back();
            SearchObject(next.Type, next.Object);
        }
        return !outOfMemory;
    }

    Vector<void*> slots;

private:
    // An object shares its address with its first member, so a visit is an address together with what it was seen as.
    bool IsFirstVisit(const void* address, const TypeDefinition* seenAs) {
        const auto key = reinterpret_cast<uintptr_t>(address);
        const auto view = reinterpret_cast<uintptr_t>(seenAs);
        if (visits.Find(key, [view](uintptr_t data) { return data == view; })) return false;
        outOfMemory |= !visits.Add(key, view);
        return !outOfMemory;
    }

    bool AddSlot(const void* slot) {
        if (!IsFirstVisit(slot, nullptr)) return false;
        slots.push_back(const_cast<void*>(slot));
        return true;
    }

    void AddType(const TypeDefinition* first) {
        for (Vector<const TypeDefinition*> types = {first}; !types.empty();) {
            const TypeDefinition* type = types.back();
            types.pop_back();
            for (const TypeDefinition& member : Members(type)) {
                if (!AddSlot(&member.Name)) break;
                types.push_back(member.ReferenceType);
            }
        }
    }

    void AddObject(const TypeDefinition* type, void* object) {
        if (object && TypeHasPointers(type) && IsFirstVisit(object, type)) objects.push_back({type, object});
    }

    void AddItems(const MemberIterator& array) {
        MemberIterator item;
        if (!TypeHasPointers(array.ReferencedType())) return;
        for (IterateOverSubMembers(array, item); MemberIteratorIsValid(item); AdvanceMemberIterator(item)) {
            AddObject(item.Type, item.IteratorKind == IteratorKind::Pointers ? item.ReferencedObject() : item.Object);
        }
    }

    void SearchObject(const TypeDefinition* type, void* object) {
        MemberIterator it;
        for (InitializeMemberIterator(type, object, it); MemberIteratorIsValid(it); AdvanceMemberIterator(it)) {
            if (IsVariant(it.MemberType)) AddType(it.ReferencedType());
            switch (it.MemberType) {
            case MemberType::StringMember: AddSlot(it.Object); break;
            case MemberType::InlineMember: AddObject(it.ReferencedType(), it.Object); break;
            case MemberType::ReferenceMember:
            case MemberType::VariantReferenceMember: AddObject(it.ReferencedType(), it.ReferencedObject()); break;
            default:
                if (it.ArrayField) AddItems(it);
            }
        }
    }

    HashTable visits;
    Vector<Variant> objects;
    bool outOfMemory = false;
};

}  // namespace

sinew_string_database* GetStringDatabase(sinew_file* file) {
    return static_cast<sinew_string_database*>(GetFileRootAs(file, StringDatabaseType));
}

void GenerateStringDatabaseCRC(sinew_string_database& database) {
    uint32_t crc;
    BeginCRC32(crc);
    for (const char* string : database.Strings) AccumulateCRC32(crc, static_cast<size_t>(StringLength(string)), string);
    EndCRC32(crc);
    database.DatabaseCRC = crc ? crc : 1;
}

const char* GetStringFromDatabase(const sinew_string_database* database, uint32_t identifier) {
    if (!RequireNotNull(database, LogOrigin::String, "Data")) return nullptr;
    const auto index = static_cast<int32_t>(identifier);
    if (!RequireIndex(index, database->Strings.Count, LogOrigin::String, "Identifier")) return nullptr;
    return database->Strings[index];
}

bool RemapFileStrings(sinew_file* file, const sinew_string_database& database) {
    uint32_t& crc = file->Header->StringDatabaseCRC;
    if (!Require(crc != 0, LogOrigin::StringTable, "Header->StringDatabaseCRC != 0") ||
        !Require(crc == database.DatabaseCRC, LogOrigin::StringTable,
                 "Header->StringDatabaseCRC == StringDatabase.DatabaseCRC")) {
        return false;
    }

    Variant root = {};
    GetDataTreeFromFile(file, &root);
    if (!CheckFileTree(file)) return false;
    // Without the types nothing says where the indices lie.
    if (!Require(GetMemberCount(root.Type) > 0, LogOrigin::StringTable, "File has a type tree")) return false;
    StringSlotSearch search;
    if (!search.Run(root)) return false;

    for (const void* slot : search.slots) {
        if (LoadUnaligned<uint32_t>(slot) < database.Strings.size()) continue;
        LogError(LogOrigin::String,
                 "Out of range string index found in type walk, has this file been remapped already?");
        return false;
    }
    for (void* slot : search.slots) StoreUnaligned(slot, database.Strings[LoadUnaligned<uint32_t>(slot)]);
    crc = 0;
    return true;
}

}  // namespace sinew
