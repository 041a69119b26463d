#include "sinew/file/platform/foreign_file.h"

#include <algorithm>

#include "sinew/core/byte_order.h"
#include "sinew/file/load/file_header.h"
#include "sinew/types/pointer_members.h"

namespace sinew {
namespace {

// Far beyond any real type, and small enough that walking one object stays quick.
constexpr int32_t kMaxInlineDepth = 64;
constexpr size_t kMaxFlatMemberCount = 1 << 16;

bool ByField(const PointerFixup& a, const PointerFixup& b) {
    return a.FromOffset < b.FromOffset;
}

}  // namespace

size_t ForeignMember::Size(size_t pointerSize) const {
    if (inlineType) return inlineType->Size(pointerSize);
    const MemberTypeInfo& info = GetMemberTypeInfo(kind);
    return static_cast<size_t>(width) * (pointerSize == 4 ? info.Size32 : info.Size64);
}

ForeignFile::ForeignFile(const sinew_file* file, PlatformProperties platform, Vector<SectionFixups>& fixups)
    : file(file), pointerSize(platform.PointerBits / 8), isByteReversed(IsByteReversed(platform)), fixups(fixups) {
    for (SectionFixups& section : fixups) std::sort(section.pointers.begin(), section.pointers.end(), ByField);
}

bool ForeignFile::Holds(SectionReference start, uint64_t size) const {
    return SectionHolds(*file->Header, start, size) && (size == 0 || file->Sections[start.SectionIndex]);
}

const uint8_t* ForeignFile::Bytes(SectionReference at) const {
    return static_cast<const uint8_t*>(ResolveSectionReference(file, at));
}

uint32_t ForeignFile::Word(SectionReference at) const {
    const auto word = LoadUnaligned<uint32_t>(Bytes(at));
    return isByteReversed ? Reverse32(word) : word;
}

uint32_t ForeignFile::StringIndex(SectionReference field) const {
    // Writers differ in which half of a wide field they use; the other half is zero.
    return Word(field) | Word(field + (pointerSize - sizeof(uint32_t)));
}

std::optional<SectionReference> ForeignFile::Pointer(SectionReference field) const {
    const Vector<PointerFixup>& pointers = fixups[field.SectionIndex].pointers;
    const auto found = std::lower_bound(pointers.begin(), pointers.end(), PointerFixup{field.Offset}, ByField);
    if (found == pointers.end() || found->FromOffset != field.Offset || !Bytes(found->To)) return std::nullopt;
    return found->To;
}

size_t ForeignFile::StringSize(SectionReference at) const {
    for (size_t size = 1; Holds(at, size); ++size) {
        if (Bytes(at)[size - 1] == '\0') return size;
    }
    return 0;
}

const ForeignType* ForeignFile::Type(SectionReference at, int32_t depth) {
    if (const auto known = types.find(KeyOf(at)); known != types.end()) return &known->second;
    if (depth > kMaxInlineDepth) return nullptr;

    const size_t recordSize = MemberRecordLayout{pointerSize}.Size();
    ForeignType type;
    for (SectionReference record = at; Holds(record, recordSize); record = record + recordSize) {
        if (static_cast<MemberType>(Word(record)) == MemberType::EndMember) {
            return &(types[KeyOf(at)] = std::move(type));
        }
        if (!ReadMember(record, depth, type)) break;
    }
    return nullptr;
}

bool ForeignFile::ReadMember(SectionReference record, int32_t depth, ForeignType& type) {
    const MemberRecordLayout layout{pointerSize};
    const auto width = static_cast<int32_t>(Word(record + layout.Numbers()));
    if (Word(record) >= uint32_t{kMemberTypeCount} || width < 0) return false;
    const auto kind = static_cast<MemberType>(Word(record));
    ForeignMember member{kind, MemberTypeHasWidth(kind) ? std::max(width, 1) : 1, record, nullptr};

    if (kind == MemberType::InlineMember) {
        const auto inner = Pointer(record + layout.ReferenceType());
        member.inlineType = inner ? Type(*inner, depth + 1) : nullptr;
        if (!member.inlineType) return false;
        type.marshalling |= member.inlineType->marshalling;
        type.hasPointers |= member.inlineType->hasPointers;
        type.flatMemberCount += member.inlineType->flatMemberCount;
        type.depth = std::max(type.depth, member.inlineType->depth + 1);
    }
    type.marshalling |= GetMemberTypeInfo(kind).Marshalling;
    type.hasPointers |= IsPointerMember(kind);
    type.size32 += member.Size(4);
    type.size64 += member.Size(8);
    type.members.push_back(member);
    return type.size64 <= INT32_MAX && ++type.flatMemberCount <= kMaxFlatMemberCount && type.depth <= kMaxInlineDepth;
}

}  // namespace sinew
