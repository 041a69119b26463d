#include "sinew/file/platform/platform_conversion.h"

#include <algorithm>

#include "sinew/core/byte_order.h"
#include "sinew/file/platform/foreign_file.h"
#include "sinew/file/platform/rebuilt_sections.h"
#include "sinew/types/pointer_members.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::DataType;

using Place = RebuiltSections::Place;

/// The members whose sub-objects are those of the elements of one array.
bool IsArrayOfObjects(MemberType member) {
    return member == MemberType::ReferenceToArrayMember || member == MemberType::ReferenceToVariantArrayMember;
}

/// Copies a tree from one platform's layout to another's. Each thing comes before what it is the first to reach.
class ConversionState {
public:
    ConversionState(ForeignFile& source, RebuiltSections& dest, PlatformProperties from, PlatformProperties to)
        : source(source),
          dest(dest),
          sourceRecord{source.PointerSize()},
          destRecord{static_cast<size_t>(to.PointerBits / 8)},
          NeedsByteSwap(from.IsLittleEndian != to.IsLittleEndian),
          destIsByteReversed(IsByteReversed(to)) {}

    /// Gives the new places of the root type and the root object.
    std::optional<std::pair<Place, Place>> TraverseTree(SectionReference rootType, SectionReference rootObject) {
        const auto type = CopyType(rootType);
        if (!type) return std::nullopt;
        // The type's names and the types its members refer to are part of copying it.
        if (const auto failed = FollowLinks()) {
            ReportFailedTypeName(*failed);
            return std::nullopt;
        }
        const auto object = CopyObjects(rootType, rootObject, 1, MemberType::ReferenceMember);
        if (!object || !CopySubObjects()) return std::nullopt;
        return std::pair(*type, *object);
    }

private:
    enum class Target { Type, String, Objects, Slots };

    /// A pointer field that has been laid out while its target has not. These wait on a stack, because a file decides
    /// how deep its tree is.
    struct Link {
        Target kind;
        Place field;
        SectionReference target;
        std::optional<SectionReference> type;
        uint32_t count;
        MemberType member;
        MemberType holderReachedAs;  // How the object that holds the field was reached.
        bool inType;                 // The field is in a member record.
    };

    /// A type is copied with the names of its members, whichever object first reaches it; a type that cannot be
    /// copied has already said so.
    static void ReportFailedTypeName(const Link& link) {
        if (link.inType && link.kind == Target::String) {
            LogError(kOrigin, "PlatformConversion::TraverseTree: Failed to copy type");
        }
    }

    /// Lays out everything that the objects copied so far reach, depth first.
    bool CopySubObjects() {
        const auto failed = FollowLinks();
        if (!failed) return true;
        ReportFailedTypeName(*failed);
        if (IsArrayOfObjects(failed->holderReachedAs)) {
            LogError(kOrigin, "PlatformConversion::CopySubObjects: Failed to copy %s SubObjects",
                     GetMemberTypeName(failed->holderReachedAs));
        }
        LogError(kOrigin, "PlatformConversion::TraverseTree: Failed to CopySubObjects");
        return false;
    }

    /// Copies the targets of the waiting links, and of the links that those copies add, in the order that keeps each
    /// thing before what it is the first to reach. Gives the link whose target could not be copied, if one could not.
    std::optional<Link> FollowLinks() {
        for (size_t older = 0; !links.empty();) {
            std::reverse(links.begin() + older, links.end());
            const Link link = links.back();
            links.pop_back();
            older = links.size();
            const auto copy = CopyTarget(link);
            if (!copy) return link;
            dest.AddPointer(link.field, *copy);
        }
        return std::nullopt;
    }

    std::optional<Place> CopyTarget(const Link& link) {
        if (link.kind == Target::Type) return CopyType(link.target);
        if (link.kind == Target::String) return CopyString(link.target);
        if (!link.type) return std::nullopt;
        if (link.kind == Target::Slots) return CopySlots(*link.type, link.target, link.count);
        return CopyObjects(*link.type, link.target, link.count, link.member);
    }

    /// Notes the pointer in the source field, if it holds one, for following later.
    bool Defer(Target kind, SectionReference from, Place to, std::optional<SectionReference> type = {},
               uint32_t count = 1, MemberType member = MemberType::ReferenceMember) {
        const auto target = source.Pointer(from);
        if (target) links.push_back({kind, to, *target, type, count, member, reachedAs, copyingType});
        return target.has_value();
    }

    std::optional<Place> CopyType(SectionReference at) {
        if (const auto known = copiedTypes.find(KeyOf(at)); known != copiedTypes.end()) return known->second;
        const ForeignType* type = source.Type(at);
        const auto copy =
            type ? dest.TakePacked(at.SectionIndex, 0, (type->members.size() + 1) * destRecord.Size()) : std::nullopt;
        if (!copy) {
            LogError(kOrigin, "PlatformConversion::TraverseTree: Failed to copy type");
            return std::nullopt;
        }

        Place to = *copy;
        reachedAs = MemberType::ReferenceMember;
        copyingType = true;
        for (const ForeignMember& member : type->members) {
            const SectionReference from = member.record;
            CopyUnits(from, to, sizeof(MemberType), 4);
            CopyStringField(from + MemberRecordLayout::kName, to + MemberRecordLayout::kName);
            if (HasReferenceType(member.kind)) {
                Defer(Target::Type, from + sourceRecord.ReferenceType(), to + destRecord.ReferenceType());
            }
            CopyUnits(from + sourceRecord.Numbers(), to + destRecord.Numbers(),
                      MemberRecordLayout::kNumberCount * sizeof(int32_t), 4);
            to = to + destRecord.Size();
        }
        copyingType = false;
        return copiedTypes[KeyOf(at)] = *copy;
    }

    std::optional<Place> CopyString(SectionReference at) {
        if (const auto known = copiedStrings.find(KeyOf(at)); known != copiedStrings.end()) return known->second;
        const size_t size = source.StringSize(at);
        const auto copy = size > 0 ? dest.TakePacked(at.SectionIndex, 2, size) : std::nullopt;
        if (!copy) return std::nullopt;
        CopyUnits(at, *copy, size, 1);
        return copiedStrings[KeyOf(at)] = *copy;
    }

    std::optional<Place> CopySlots(SectionReference type, SectionReference slots, uint32_t count) {
        if (!source.Holds(slots, count * sourceRecord.pointerSize)) return std::nullopt;
        const auto copy = dest.TakeAligned(slots.SectionIndex, 0, count * destRecord.pointerSize);
        reachedAs = MemberType::ArrayOfReferencesMember;
        for (size_t i = 0; copy && i < count; ++i) {
            Defer(Target::Objects, slots + i * sourceRecord.pointerSize, *copy + i * destRecord.pointerSize, type);
        }
        return copy;
    }

    std::optional<Place> CopyObjects(SectionReference typeAt, SectionReference first, uint32_t count,
                                     MemberType member) {
        const auto typeCopy = CopyType(typeAt);
        if (!typeCopy) return std::nullopt;
        const ForeignType& type = *source.Type(typeAt);
        const size_t sourceSize = type.Size(sourceRecord.pointerSize);
        const size_t destSize = type.Size(destRecord.pointerSize);

        const std::pair extent(KeyOf(first), count * sourceSize);
        const auto covering = copiedObjects.lower_bound(extent);
        if (covering != copiedObjects.end() && covering->first.first == extent.first) return covering->second;

        const auto copy = source.Holds(first, extent.second)
                              ? dest.TakeAligned(first.SectionIndex, type.marshalling, count * destSize)
                              : std::nullopt;
        if (!copy) {
            LogError(kOrigin,
                     IsCounted(member) ? "PlatformConversion::CopySubObjects: Failed to copy %s object data"
                                       : "PlatformConversion::TraverseTree: Failed to ObjectData",
                     GetMemberTypeName(member));
            return std::nullopt;
        }
        if (!type.hasPointers && !IsMixedMarshalling(type.marshalling)) {
            CopyUnits(first, *copy, extent.second, type.marshalling);
        } else {
            reachedAs = member;
            for (size_t i = 0; i < count; ++i) CopyMembers(type, first + i * sourceSize, *copy + i * destSize);
        }
        if (IsMixedMarshalling(type.marshalling)) dest.AddMixedObjects(*copy, *typeCopy, count);
        return copiedObjects[extent] = *copy;
    }

    void CopyMembers(const ForeignType& type, SectionReference from, Place to) {
        for (const ForeignMember& member : type.members) {
            const size_t sourceSize = member.Size(sourceRecord.pointerSize);
            if (member.inlineType) {
                CopyMembers(*member.inlineType, from, to);
            } else if (member.kind == MemberType::StringMember) {
                CopyStringField(from, to);
            } else if (!IsPointerMember(member.kind)) {
                CopyUnits(from, to, sourceSize, GetMemberTypeInfo(member.kind).Marshalling);
            } else if (member.kind != MemberType::EmptyReferenceMember) {
                CopyPointerMember(member, from, to);
            }
            from = from + sourceSize;
            to = to + member.Size(destRecord.pointerSize);
        }
    }

    void CopyPointerMember(const ForeignMember& member, SectionReference from, Place to) {
        const MemberType kind = member.kind;
        if (IsVariant(kind)) Defer(Target::Type, from, to);
        const auto type = source.Pointer(IsVariant(kind) ? from : member.record + sourceRecord.ReferenceType());

        uint32_t count = 1;
        if (IsCounted(kind)) {
            const SectionReference countField = from + CountFieldOffset(kind, sourceRecord.pointerSize);
            count = source.Word(countField);
            CopyUnits(countField, to + CountFieldOffset(kind, destRecord.pointerSize), sizeof count, 4);
        }
        Defer(kind == MemberType::ArrayOfReferencesMember ? Target::Slots : Target::Objects,
              from + DataFieldOffset(kind, sourceRecord.pointerSize),
              to + DataFieldOffset(kind, destRecord.pointerSize), type, count, kind);
    }

    void CopyStringField(SectionReference from, Place to) {
        if (Defer(Target::String, from, to) || !dest.IsWriting()) return;
        // An index into a string database. The loader swaps word by word, so its word is the one where this platform
        // keeps the low half, whatever the destination's byte order.
        const uint32_t index = source.StringIndex(from);
        const size_t lowHalf = GetThisPlatformProperties().IsLittleEndian ? 0 : destRecord.pointerSize - sizeof index;
        StoreUnaligned(dest.Bytes(to + lowHalf), destIsByteReversed ? Reverse32(index) : index);
    }

    void CopyUnits(SectionReference from, Place to, size_t size, uint32_t unitSize) {
        if (size == 0 || !dest.IsWriting()) return;
        uint8_t* bytes = dest.Bytes(to);
        std::memcpy(bytes, source.Bytes(from), size);
        if (NeedsByteSwap && unitSize == 4) Reverse32Array(size, bytes);
        if (NeedsByteSwap && unitSize == 2) Reverse16Array(size, bytes);
    }

    ForeignFile& source;
    RebuiltSections& dest;
    MemberRecordLayout sourceRecord;
    MemberRecordLayout destRecord;
    bool NeedsByteSwap;
    bool destIsByteReversed;
    MemberType reachedAs = MemberType::ReferenceMember;
    bool copyingType = false;
    Vector<Link> links;
    Map<uint64_t, Place> copiedTypes;
    Map<uint64_t, Place> copiedStrings;
    // By place and size: an object and a longer array may start in the same place.
    Map<std::pair<uint64_t, size_t>, Place> copiedObjects;
};

bool IsSupported(PlatformProperties platform) {
    return platform.PointerBits == 32 || platform.PointerBits == 64;
}

bool Fail(const char* message) {
    LogError(kOrigin, message);
    return false;
}

}  // namespace

bool ConvertFileForPlatform(PlatformProperties source, PlatformProperties destination, sinew_file* file,
                            Vector<SectionFixups>& fixups) {
    if (!IsSupported(source) || !IsSupported(destination) || std::ssize(fixups) != file->SectionCount) {
        return Fail("PlatformConversion unable to initialize conversion state");
    }
    const FileHeader& header = *file->Header;
    ForeignFile foreign(file, source, fixups);
    std::optional<RebuiltSections> rebuilt;
    const ForeignType* rootType = nullptr;
    if (!Fallibly([&] {
            rebuilt.emplace(header);
            rootType = foreign.Type(header.RootObjectTypeDefinition);
        })) {
        return Fail("PlatformConversion unable to initialize conversion state");
    }
    if (rootType && rootType->members.empty()) {
        return Fail("PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)");
    }

    // The same walk twice: the first measures the parts, the second fills them.
    const auto traverse = [&] {
        std::optional<std::pair<Place, Place>> roots;
        const bool done = Fallibly([&] {
            roots = ConversionState(foreign, *rebuilt, source, destination)
                        .TraverseTree(header.RootObjectTypeDefinition, header.RootObject);
        });
        return done ? roots : std::nullopt;
    };
    const auto measured = traverse();
    if (!measured) return Fail("PlatformConversion: Initial tree traversal failed");
    const auto roots = rebuilt->StartWriting() ? traverse() : std::nullopt;
    if (!roots || *roots != *measured) return Fail("PlatformConversion: Secondary tree traversal failed");

    bool installed = false;
    if (!Fallibly([&] { installed = rebuilt->Install(file, fixups, roots->first, roots->second); }) || !installed) {
        return Fail("PlatformConversion: Failed to write flattened sections and fixups");
    }
    file->IsByteReversed = IsByteReversed(destination);
    std::fill_n(file->Marshalled, file->SectionCount, !file->IsByteReversed);
    return true;
}

}  // namespace sinew
