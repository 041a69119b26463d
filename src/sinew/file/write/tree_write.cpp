#include "sinew/file/write/tree_write.h"

#include <algorithm>

#include "sinew/core/crc32.h"
#include "sinew/core/strings.h"
#include "sinew/playback/animation.h"
#include "sinew/types/pointer_members.h"

namespace sinew {
namespace {

constexpr TypeDefinition kEmptyType[] = {member::End()};

// The marshalling of a chunk that holds nothing but these.
constexpr uint32_t kPointers = 0;
constexpr uint32_t kBytes = 1;
constexpr uint32_t kWords = 4;

bool IsEmpty(const TypeDefinition* type) {
    return !type || type->Type == MemberType::EndMember;
}

/// What is stored for a member: nothing at all unless it has everything that its kind needs.
PointerTarget StoredTarget(const TypeDefinition& member, const void* field) {
    const PointerTarget target = ReadPointerMember(member, field);
    if (!target.type || !target.address || target.count <= 0) return {};
    if (!IsVariant(member.Type) || !IsEmpty(target.type)) return target;
    return {IsCounted(member.Type) ? nullptr : target.type, 0, nullptr};
}

/// Only sorts types into groups worth comparing, so it need not look into the types that they refer to.
uint32_t TypeCRC(const TypeDefinition* type) {
    uint32_t crc;
    BeginCRC32(crc);
    for (const TypeDefinition& member : Members(type)) {
        AccumulateCRC32(crc, sizeof member.Type, &member.Type);
        AccumulateCRC32(crc, StringLength(member.Name), member.Name);
        AccumulateCRC32(crc, sizeof member.ArrayWidth, &member.ArrayWidth);
    }
    EndCRC32(crc);
    return crc;
}

}  // namespace

void TreeWrite::Run() {
    const Location root = WriteObject(settings.rootType, settings.root);
    FollowLinks();
    // Converting for another platform goes by the type tree.
    const bool excludeTypes = (settings.flags & ExcludeTypeTree) && FileBuilderIsForThisPlatform(builder);
    SetFileRootObject(builder, WriteType(excludeTypes ? kEmptyType : settings.rootType), root);
}

void TreeWrite::FollowLinks() {
    // Links are pushed in member order; reversing each new batch has them popped in that order.
    for (size_t older = 0; !links.empty();) {
        std::reverse(links.begin() + older, links.end());
        const Link link = links.back();
        links.pop_back();
        older = links.size();
        Follow(link);
    }
}

void TreeWrite::Follow(const Link& link) {
    const MemberType kind = link.member.Type;
    if (kind == MemberType::StringMember) {
        const auto* string = LoadUnaligned<const char*>(link.field);
        if (string && !settings.stringCallback) AddFileFixup(builder, link.location, 0, WriteString(string));
        return;
    }

    const PointerTarget target = StoredTarget(link.member, link.field);
    if (IsVariant(kind) && target.type) AddFileFixup(builder, link.location, 0, WriteType(target.type));
    if (!target.address) return;

    const int32_t holder = link.location.SectionIndex;
    Location to;
    if (kind == MemberType::ArrayOfReferencesMember) {
        to = WriteSlots(target.type, target.address, target.count, holder);
    } else if (IsCounted(kind)) {
        to = WriteObjects(target.type, target.address, target.count, holder, false);
    } else {
        to = WriteObject(target.type, target.address);
    }
    AddFileFixup(builder, link.location, DataFieldOffset(kind), to);
}

TreeWrite::Location TreeWrite::WriteObject(const TypeDefinition* type, const void* object) {
    return WriteObjects(type, object, 1, settings.SectionForObjectsOf(type), true);
}

TreeWrite::Location TreeWrite::WriteObjects(const TypeDefinition* type, const void* first, int32_t count,
                                            int32_t section, bool isSingle) {
    const auto address = reinterpret_cast<uintptr_t>(first);
    const size_t size = static_cast<size_t>(count) * GetTotalObjectSize(type);
    const auto covering = writtenObjects.lower_bound({address, size});
    if (covering != writtenObjects.end() && covering->first.first == address) return covering->second;

    const auto* source = static_cast<const uint8_t*>(first);
    Vector<uint8_t> copy(source, source + size);
    const size_t firstLink = links.size();
    ForEachPointerMember(type, copy.data(), count, [&](const TypeDefinition& member, uint8_t* field) {
        const auto offset = static_cast<uint32_t>(field - copy.data());
        links.push_back({member, source + offset, {.Offset = offset}});
        Normalize(member, field);
    });
    if (isSingle && settings.stringCallback && type == TrackGroupType) {
        // Nothing says that the callback's numbers are in the order of the names.
        reinterpret_cast<sinew_track_group*>(copy.data())->AccumulationFlags &= ~TrackGroupIsSorted;
    }

    const uint32_t marshalling = GetTypeMarshalling(type);
    const Location location = WriteChunk(settings.SectionOf(first, section), marshalling, size, copy.data());
    writtenObjects.insert({{address, size}, location});
    for (Link& link : std::span(links).subspan(firstLink)) {
        OffsetFileLocation(builder, location, link.location.Offset, link.location);
    }
    if (IsMixedMarshalling(marshalling)) AddMarshallingFixup(builder, WriteType(type), location, count);
    return location;
}

/// Leaves no address in the field: only a count, or the callback's number for a string.
void TreeWrite::Normalize(const TypeDefinition& member, uint8_t* field) const {
    if (member.Type == MemberType::StringMember) {
        return StoreUnaligned(field, StringValue(LoadUnaligned<const char*>(field)));
    }
    const int32_t count = StoredTarget(member, field).count;
    std::memset(field, 0, GetMemberTypeSize(member));
    if (IsCounted(member.Type)) StoreUnaligned(field + CountFieldOffset(member.Type), count);
}

uintptr_t TreeWrite::StringValue(const char* string) const {
    return settings.stringCallback ? settings.stringCallback(settings.stringCallbackData, string) : 0;
}

TreeWrite::Location TreeWrite::WriteSlots(const TypeDefinition* type, const void* slots, int32_t count,
                                          int32_t section) {
    const Vector<uintptr_t> nulls(count);
    const Location location = WriteChunk(section, kPointers, nulls.size() * sizeof(void*), nulls.data());
    for (size_t offset = 0; offset < nulls.size() * sizeof(void*); offset += sizeof(void*)) {
        Link& link = links.emplace_back(Link{member::Reference(nullptr, type), OffsetBytes(slots, offset)});
        OffsetFileLocation(builder, location, offset, link.location);
    }
    return location;
}

TreeWrite::Location TreeWrite::WriteString(const char* string) {
    // A string that the table has no room for is still written, only perhaps once more.
    const char* unique = MapString(strings, string);
    if (!unique) unique = string;
    const auto [entry, isNew] = writtenStrings.try_emplace(unique);
    if (isNew) {
        const int32_t section = settings.SectionOf(string, settings.objectSection);
        entry->second = WriteChunk(section, kBytes, StringLength(unique) + size_t{1}, unique);
    }
    return entry->second;
}

TreeWrite::Location TreeWrite::WriteType(const TypeDefinition* type) {
    if (const auto known = writtenTypes.find(type); known != writtenTypes.end()) return known->second;
    if (const TypeDefinition* equal = FirstEqualType(type); equal != type) return writtenTypes[type] = WriteType(equal);

    Vector<TypeDefinition> copy;
    for (const TypeDefinition& member : Members(type)) {
        TypeDefinition& record = copy.emplace_back(member);
        StoreUnaligned(&record.Name, StringValue(member.Name));
        record.ReferenceType = nullptr;
        record.Ignored = nullptr;
    }
    copy.push_back(member::End());
    const int32_t section = settings.SectionOf(type, settings.typeSection);
    const Location location = WriteChunk(section, kWords, copy.size() * sizeof copy[0], copy.data());
    writtenTypes[type] = location;

    for (const TypeDefinition& member : Members(type)) {
        const size_t record = (&member - type) * sizeof member;
        if (member.Name && !settings.stringCallback) {
            AddFileFixup(builder, location, record + offsetof(TypeDefinition, Name), WriteString(member.Name));
        }
        if (HasReferenceType(member.Type) && member.ReferenceType) {
            AddFileFixup(builder, location, record + offsetof(TypeDefinition, ReferenceType),
                         WriteType(member.ReferenceType));
        }
    }
    return location;
}

const TypeDefinition* TreeWrite::FirstEqualType(const TypeDefinition* type) {
    const uint32_t crc = TypeCRC(type);
    for (auto [entry, end] = typesByCRC.equal_range(crc); entry != end; ++entry) {
        if (DataTypesAreEqualWithNames(entry->second, type)) return entry->second;
    }
    return typesByCRC.insert({crc, type})->second;
}

TreeWrite::Location TreeWrite::WriteChunk(int32_t section, uint32_t marshalling, size_t size, const void* data) {
    Location location{};
    WriteFileChunk(builder, section, marshalling, size, data, &location);
    return location;
}

}  // namespace sinew
