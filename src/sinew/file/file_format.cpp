#include "sinew/file/file_format.h"

#include <array>

#include "sinew/core/byte_order.h"
#include "sinew/core/log.h"

namespace sinew {
namespace {

using MagicBytes = std::array<uint8_t, 16>;

struct KnownMagic {
    PlatformProperties platform;
    MagicBytes bytes;
};

// clang-format off
constexpr KnownMagic kKnownMagics[] = {
    {{32, true},  {0x29, 0xde, 0x6c, 0xc0, 0xba, 0xa4, 0x53, 0x2b, 0x25, 0xf5, 0xb7, 0xa5, 0xf6, 0x66, 0xe2, 0xee}},
    {{32, false}, {0x0e, 0x11, 0x95, 0xb5, 0x6a, 0xa5, 0xb5, 0x4b, 0xeb, 0x28, 0x28, 0x50, 0x25, 0x78, 0xb3, 0x04}},
    {{64, true},  {0xe5, 0x9b, 0x49, 0x5e, 0x6f, 0x63, 0x1f, 0x14, 0x1e, 0x13, 0xeb, 0xa9, 0x90, 0xbe, 0xed, 0xc4}},
    {{64, false}, {0x31, 0x95, 0xd4, 0xe3, 0x20, 0xdc, 0x4f, 0x62, 0xcc, 0x36, 0xd0, 0x3a, 0xb1, 0x82, 0xff, 0x89}},
};
// clang-format on

// The oldest files have one value for both byte orders, and tell them apart by how its words lie.
constexpr MagicBytes kLegacyMagic = {0xb8, 0x67, 0xb0, 0xca, 0xf8, 0x6d, 0xb1, 0x0f,
                                     0x84, 0x72, 0x8c, 0x7e, 0x5e, 0x19, 0x00, 0x1e};

constexpr const char* kStandardSectionNames[StandardSectionCount] = {
    "0 - StandardMainSection",
    "1 - StandardRigidVertexSection",
    "2 - StandardRigidIndexSection",
    "3 - StandardDeformableVertexSection",
    "4 - StandardDeformableIndexSection",
    "5 - StandardTextureSection",
    "6 - StandardDiscardableSection",
    "7 - StandardUnloadedSection",
};

MagicBytes WordReversed(MagicBytes bytes) {
    Reverse32Array(bytes.size(), bytes.data());
    return bytes;
}

}  // namespace

bool IsLegacyMagicValue(const FileMagicValue& magic) {
    const MagicBytes stored = std::to_array(magic.MagicValue);
    return stored == kLegacyMagic || WordReversed(stored) == kLegacyMagic;
}

bool GetMagicValueProperties(const FileMagicValue& magic, PlatformProperties& properties) {
    const MagicBytes stored = std::to_array(magic.MagicValue);
    const MagicBytes reversed = WordReversed(stored);

    if (IsLegacyMagicValue(magic)) {
        properties = {32, stored == kLegacyMagic};
        return true;
    }
    for (const KnownMagic& known : kKnownMagics) {
        if (stored != known.bytes && reversed != known.bytes) continue;
        properties = known.platform;
        return true;
    }
    const auto words = std::bit_cast<std::array<uint32_t, 4>>(stored);
    LogWarning(LogOrigin::FileReading, "Magic value (0x%x, 0x%x, 0x%x, 0x%x) doesn't match any known file format",
               words[0], words[1], words[2], words[3]);
    return false;
}

bool CheckMagicValue(const FileMagicValue& magic, uint32_t* totalHeaderSize, bool* isByteReversed,
                     bool* isPointerSizeDifferent) {
    PlatformProperties platform;
    if (!RequireNotNull(totalHeaderSize, LogOrigin::FileReading, "TotalHeaderSize") ||
        !RequireNotNull(isByteReversed, LogOrigin::FileReading, "IsByteReversed") ||
        !RequireNotNull(isPointerSizeDifferent, LogOrigin::FileReading, "IsPointerSizeDifferent") ||
        !GetMagicValueProperties(magic, platform)) {
        return false;
    }
    *isByteReversed = IsByteReversed(platform);
    *isPointerSizeDifferent = platform.PointerBits != GetThisPlatformProperties().PointerBits;
    *totalHeaderSize = *isByteReversed ? Reverse32(magic.HeaderSize) : magic.HeaderSize;
    return true;
}

bool GetMagicValueForPlatform(PlatformProperties platform, FileMagicValue& magic) {
    for (const KnownMagic& known : kKnownMagics) {
        if (known.platform != platform) continue;
        magic = {};
        std::memcpy(magic.MagicValue, known.bytes.data(), known.bytes.size());
        return true;
    }
    return false;
}

FileMagicValue GetThisPlatformMagicValue() {
    FileMagicValue magic{};
    GetMagicValueForPlatform(GetThisPlatformProperties(), magic);
    return magic;
}

const char* GetStandardSectionName(int32_t sectionIndex) {
    const bool isStandard = RequireIndex(sectionIndex, StandardSectionCount, LogOrigin::FileReading, "SectionIndex");
    return isStandard ? kStandardSectionNames[sectionIndex] : "(non-standard section)";
}

std::span<FileSection> GetFileSectionArray(FileHeader& header) {
    return {reinterpret_cast<FileSection*>(OffsetBytes(&header, header.SectionArrayOffset)), header.SectionArrayCount};
}

std::span<const FileSection> GetFileSectionArray(const FileHeader& header) {
    return GetFileSectionArray(const_cast<FileHeader&>(header));
}

}  // namespace sinew
