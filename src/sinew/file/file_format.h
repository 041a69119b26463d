#pragma once

/// The records of a .snw file, as they lie on disk; docs/formats/snw.md has the whole picture. All of them are made of
/// 32-bit words in the byte order that the magic value names.

#include <bit>
#include <cstdint>
#include <span>

#include "sinew/codec/compression.h"

namespace sinew {

inline constexpr uint32_t kCurrentFileVersion = 7;

/// Marks a root object as having this revision's layout, so that it can be used as it lies.
inline constexpr uint32_t kCurrentTypeTag = 0x80000030;

inline constexpr int32_t kExtraTagCount = 4;
inline constexpr uint32_t kMaxSectionAlignment = 0x10000;

/// The most that the sections of one file may expand to in memory, all together. The game's largest file expands to
/// under 3 MB; this leaves room for far bigger ones, a 4096 x 4096 texture with its mipmaps among them, while a damaged
/// size in a file of a few bytes cannot make the loader allocate and clear gigabytes.
inline constexpr uint64_t kMaxExpandedFileSize = uint64_t{128} << 20;

enum sinew_standard_section_index : int32_t {
    StandardMainSection,
    StandardRigidVertexSection,
    StandardRigidIndexSection,
    StandardDeformableVertexSection,
    StandardDeformableIndexSection,
    StandardTextureSection,
    StandardDiscardableSection,
    StandardUnloadedSection,
    StandardSectionCount,
};

struct FileMagicValue {
    uint8_t MagicValue[16];
    uint32_t HeaderSize;  // Of this block, the header and the section table together.
    uint32_t HeaderFormat;
    uint32_t Reserved[2];
};

struct SectionReference {
    uint32_t SectionIndex;
    uint32_t Offset;
};

struct FileHeader {
    uint32_t Version;
    uint32_t TotalSize;
    uint32_t CRC;                 // Of everything from the section table on.
    uint32_t SectionArrayOffset;  // From the start of this record.
    uint32_t SectionArrayCount;
    SectionReference RootObjectTypeDefinition;
    SectionReference RootObject;
    uint32_t TypeTag;
    uint32_t ExtraTags[kExtraTagCount];
    uint32_t StringDatabaseCRC;  // Not zero while strings are indices into a database instead of pointers.
    uint32_t Reserved[3];
};

/// A section's data lies in three parts, by how it is byte-swapped: 32-bit units, 16-bit units and the rest.
inline constexpr int32_t kSectionPartCount = 3;

struct FileSection {
    sinew_compression_type Format;
    uint32_t DataOffset;
    uint32_t DataSize;
    uint32_t ExpandedDataSize;
    uint32_t InternalAlignment;
    uint32_t First16Bit;
    uint32_t First8Bit;
    uint32_t PointerFixupArrayOffset;
    uint32_t PointerFixupArrayCount;
    uint32_t MixedMarshallingFixupArrayOffset;
    uint32_t MixedMarshallingFixupArrayCount;

    /// Part 3 starts where the section ends.
    uint32_t PartStart(int32_t part) const {
        const uint32_t starts[] = {0, First16Bit, First8Bit, ExpandedDataSize};
        return starts[part];
    }
    int32_t PartSize(int32_t part) const { return static_cast<int32_t>(PartStart(part + 1) - PartStart(part)); }
};

struct PointerFixup {
    uint32_t FromOffset;
    SectionReference To;
};

/// Objects that mix unit sizes, and so have to be swapped member by member.
struct MixedMarshallingFixup {
    uint32_t Count;
    uint32_t Offset;
    SectionReference Type;
};

static_assert(sizeof(FileMagicValue) == 32 && sizeof(FileHeader) == 72 && sizeof(FileSection) == 44);
static_assert(sizeof(PointerFixup) == 12 && sizeof(MixedMarshallingFixup) == 16);

struct PlatformProperties {
    int32_t PointerBits;
    bool IsLittleEndian;

    friend bool operator==(PlatformProperties, PlatformProperties) = default;
};

constexpr PlatformProperties GetThisPlatformProperties() {
    return {8 * sizeof(void*), std::endian::native == std::endian::little};
}

constexpr bool IsByteReversed(PlatformProperties platform) {
    return platform.IsLittleEndian != GetThisPlatformProperties().IsLittleEndian;
}

/// False, with a warning, for anything but a Sinew file's magic value.
bool GetMagicValueProperties(const FileMagicValue& magic, PlatformProperties& properties);
bool CheckMagicValue(const FileMagicValue& magic, uint32_t* totalHeaderSize, bool* isByteReversed,
                     bool* isPointerSizeDifferent);

/// The oldest value, as stored or with its words reversed. Its words alone say the byte order, so it is written
/// exactly as it stands.
bool IsLegacyMagicValue(const FileMagicValue& magic);

/// False unless the pointers have 32 or 64 bits.
bool GetMagicValueForPlatform(PlatformProperties platform, FileMagicValue& magic);

/// Files written with this value load without any conversion.
FileMagicValue GetThisPlatformMagicValue();

const char* GetStandardSectionName(int32_t sectionIndex);

/// The section table follows the header in the same block.
std::span<FileSection> GetFileSectionArray(FileHeader& header);
std::span<const FileSection> GetFileSectionArray(const FileHeader& header);

}  // namespace sinew
