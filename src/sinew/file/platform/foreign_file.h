#pragma once

#include <map>
#include <optional>

#include "sinew/file/load/section_loading.h"

namespace sinew {

inline SectionReference operator+(SectionReference reference, size_t offset) {
    return {reference.SectionIndex, static_cast<uint32_t>(reference.Offset + offset)};
}

/// Orders references by section, then by offset.
inline uint64_t KeyOf(SectionReference reference) {
    return uint64_t{reference.SectionIndex} << 32 | reference.Offset;
}

/// Where the fields of a member record lie, for a given size of pointer.
struct MemberRecordLayout {
    static constexpr size_t kName = sizeof(int32_t);
    static constexpr size_t kNumberCount = 4;  // The array width and the three extras.

    size_t pointerSize;

    size_t ReferenceType() const { return kName + pointerSize; }
    size_t Numbers() const { return ReferenceType() + pointerSize; }
    size_t Size() const { return Numbers() + kNumberCount * sizeof(int32_t) + pointerSize; }
};

struct ForeignType;

struct ForeignMember {
    MemberType kind;
    int32_t width;  // At least 1.
    SectionReference record;
    const ForeignType* inlineType;

    size_t Size(size_t pointerSize) const;
};

struct ForeignType {
    Vector<ForeignMember> members;
    size_t size32 = 0;
    size_t size64 = 0;
    uint32_t marshalling = 0;
    bool hasPointers = false;
    size_t flatMemberCount = 0;  // With the inline members spelt out.
    int32_t depth = 0;

    size_t Size(size_t pointerSize) const { return pointerSize == 4 ? size32 : size64; }
};

/// Reads a file as it was written, for any platform and without trusting it: by offsets, never through native
/// records, and with the fixup tables standing in for pointers. The file and the tables are borrowed.
class ForeignFile {
public:
    /// Sorts the pointer fixups.
    ForeignFile(const sinew_file* file, PlatformProperties platform, Vector<SectionFixups>& fixups);

    size_t PointerSize() const { return pointerSize; }
    bool Holds(SectionReference start, uint64_t size) const;

    // These three are for places that `Holds` has vouched for.
    const uint8_t* Bytes(SectionReference at) const;
    uint32_t Word(SectionReference at) const;
    /// The number in a string field that holds no pointer.
    uint32_t StringIndex(SectionReference field) const;

    /// Nothing for a field without a fixup, or with one that leads into an empty section: a null pointer.
    std::optional<SectionReference> Pointer(SectionReference field) const;

    /// With the terminator; 0 when the section ends first.
    size_t StringSize(SectionReference at) const;

    /// Null for a type that is damaged, holds itself inline or is absurdly large.
    const ForeignType* Type(SectionReference at, int32_t depth = 0);

private:
    bool ReadMember(SectionReference record, int32_t depth, ForeignType& type);

    const sinew_file* file;
    size_t pointerSize;
    bool isByteReversed;
    const Vector<SectionFixups>& fixups;
    Map<uint64_t, ForeignType> types;
};

}  // namespace sinew
