#include "sinew/file/load/section_loading.h"

#include <algorithm>

#include "sinew/core/byte_order.h"
#include "sinew/core/memory_ops.h"
#include "sinew/file/load/file_header.h"
#include "sinew/types/type_validation.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

/// Null, after logging, for an index that the file does not have.
const FileSection* FindSection(const sinew_file* file, int32_t index) {
    const bool found = RequireNotNull(file->Header, kOrigin, "File.Header") &&
                       RequireIndex(index, file->SectionCount, kOrigin, "SectionIndex");
    return found ? &GetFileSectionArray(*file->Header)[index] : nullptr;
}

void* AllocateSection(const FileSection& section) {
    const bool hasAlignment = Require(section.InternalAlignment > 0, kOrigin, "Alignment > 0");
    return Allocate(AlignUp(section.ExpandedDataSize, 4), hasAlignment ? section.InternalAlignment : 4);
}

bool ReadStoredBytes(sinew_file_reader* reader, const FileSection& section, void* block) {
    if (!Require(section.DataSize <= section.ExpandedDataSize, kOrigin, "DataSize <= ExpandedDataSize") ||
        !ReadExactly(reader, section.DataOffset, section.DataSize, block)) {
        return false;
    }
    std::memset(OffsetBytes(block, section.DataSize), 0, section.ExpandedDataSize - section.DataSize);
    return true;
}

bool ReadCompressedBytes(sinew_file_reader* reader, const FileSection& section, bool isByteReversed, void* block) {
    const Owned<uint8_t[]> stored(AllocateArray<uint8_t>(section.DataSize));
    return stored && ReadExactly(reader, section.DataOffset, section.DataSize, stored.get()) &&
           DecompressData(section.Format, isByteReversed, section.DataSize, stored.get(), section.First16Bit,
                          section.First8Bit, section.ExpandedDataSize, block);
}

void ReverseUniformParts(const FileSection& section, void* block) {
    Reverse32Array(section.PartSize(0), block);
    Reverse16Array(section.PartSize(1), OffsetBytes(block, section.First16Bit));
}

/// Reads in pieces, so that a damaged count costs no more memory than the file has bytes.
template <class Record>
bool ReadRecords(sinew_file_reader* reader, const sinew_file* file, uint32_t position, uint32_t count,
                 Vector<Record>& records) {
    constexpr size_t kPiece = 4096;
    records.clear();
    for (size_t done = 0; done < count; done = records.size()) {
        const size_t piece = std::min(count - done, kPiece);
        if (!Fallibly([&] { records.resize(done + piece); })) return false;
        if (!ReadExactly(reader, position + done * sizeof(Record), piece * sizeof(Record), &records[done])) {
            LogError(kOrigin, "Unable to read a section's fixups");
            return false;
        }
    }
    if (file->IsByteReversed) Reverse32Array(records.size() * sizeof(Record), records.data());
    return true;
}

bool LoadMarshalling(sinew_file_reader* reader, const sinew_file* file, const FileSection& section,
                     Vector<MixedMarshallingFixup>& records) {
    return ReadRecords(reader, file, section.MixedMarshallingFixupArrayOffset, section.MixedMarshallingFixupArrayCount,
                       records);
}

bool CheckPointers(const FileHeader& header, uint32_t index, std::span<const PointerFixup> fixups, size_t pointerSize) {
    const bool inside = std::all_of(fixups.begin(), fixups.end(), [&](const PointerFixup& fixup) {
        return SectionHolds(header, {index, fixup.FromOffset}, pointerSize) && SectionHolds(header, fixup.To, 0);
    });
    if (!inside) LogError(kOrigin, "A pointer fixup of section %d lies outside the file's sections", index);
    return inside;
}

bool CheckMarshalling(const FileHeader& header, uint32_t index, std::span<const MixedMarshallingFixup> records) {
    const bool inside = std::all_of(records.begin(), records.end(), [&](const MixedMarshallingFixup& record) {
        return SectionHolds(header, {index, record.Offset}, 0) && SectionHolds(header, record.Type, 1);
    });
    if (!inside) LogError(kOrigin, "A marshalling record of section %d lies outside the file's sections", index);
    return inside;
}

/// Types have to lie in a 32-bit part and mixed objects in an 8-bit part, so swapping cannot spoil a checked type.
bool ReverseMixedObjects(sinew_file* file, uint32_t index, std::span<const MixedMarshallingFixup> records) {
    const auto sections = GetFileSectionArray(*file->Header);
    const auto bytesLeftIn32BitPart = [&](const void* address) -> size_t {
        const int32_t holder = GetFileSectionOfLoadedObject(file, address);
        if (holder < 0) return 0;
        const uint8_t* partEnd = OffsetBytes(file->Sections[holder], sections[holder].First16Bit);
        return std::max<ptrdiff_t>(partEnd - static_cast<const uint8_t*>(address), 0);
    };
    TypeValidator types(bytesLeftIn32BitPart, /*namesArePointers=*/false);

    for (const MixedMarshallingFixup& record : records) {
        const auto* type = static_cast<const TypeDefinition*>(ResolveSectionReference(file, record.Type));
        if (!RequireNotNull(type, kOrigin, "Type") || !types.Validate(type)) return false;
        const SectionReference objects{index, record.Offset};
        const uint64_t size = uint64_t{record.Count} * GetTotalObjectSize(type);
        if (record.Offset < sections[index].First8Bit || !SectionHolds(*file->Header, objects, size)) {
            LogError(kOrigin, "A marshalling record of section %d lies outside its 8-bit data", index);
            return false;
        }
        if (size > 0) ReverseTypeArray(type, record.Count, ResolveSectionReference(file, objects));
    }
    return true;
}

}  // namespace

bool ReadFileSection(sinew_file_reader* reader, sinew_file* file, int32_t sectionIndex) {
    return ReadFileSectionInPlace(reader, file, sectionIndex, nullptr);
}

bool ReadFileSectionInPlace(sinew_file_reader* reader, sinew_file* file, int32_t sectionIndex, void* destination) {
    const FileSection* section = FindSection(file, sectionIndex);
    if (!section) return false;
    if (file->Sections[sectionIndex]) {
        LogWarning(kOrigin, "Ignored request to read already populated file section %d", sectionIndex);
        return true;
    }
    file->Marshalled[sectionIndex] = !file->IsByteReversed;
    if (section->ExpandedDataSize == 0) return true;
    if (!MayHold(reader, section->DataOffset, section->DataSize)) {
        LogError(kOrigin, "Section %d lies beyond the end of the file", sectionIndex);
        return false;
    }

    Owned<void> allocated(destination ? nullptr : AllocateSection(*section));
    void* block = destination ? destination : allocated.get();
    if (!block) return false;
    const bool read = section->Format == NoCompression
                          ? ReadStoredBytes(reader, *section, block)
                          : ReadCompressedBytes(reader, *section, file->IsByteReversed, block);
    if (!read) return false;

    if (file->IsByteReversed) ReverseUniformParts(*section, block);
    file->Sections[sectionIndex] = destination ? destination : allocated.release();
    file->IsUserMemory[sectionIndex] = destination != nullptr;
    file->TreeIsChecked = file->FileInfoIsChecked = false;
    file->CheckedRootType = nullptr;
    return true;
}

bool LoadPointerFixups(sinew_file_reader* reader, const sinew_file* file, int32_t sectionIndex,
                       Vector<PointerFixup>* fixups) {
    const FileSection* section = FindSection(file, sectionIndex);
    return section && RequireNotNull(fixups, kOrigin, "Array") &&
           ReadRecords(reader, file, section->PointerFixupArrayOffset, section->PointerFixupArrayCount, *fixups);
}

bool FixupFileSectionPhase1(sinew_file* file, int32_t sectionIndex, std::span<const PointerFixup> fixups) {
    const FileSection* section = FindSection(file, sectionIndex);
    if (!section) return false;
    void* block = file->Sections[sectionIndex];
    if (!block) return true;
    if (section->PointerFixupArrayCount > 0 && !RequireNotNull(fixups.data(), kOrigin, "PointerFixupArray")) {
        return false;
    }
    if (!CheckPointers(*file->Header, sectionIndex, fixups, sizeof(void*))) return false;

    for (const PointerFixup& fixup : fixups) {
        StoreUnaligned(OffsetBytes(block, fixup.FromOffset), ResolveSectionReference(file, fixup.To));
    }
    return true;
}

bool FixupFileSectionPhase2(sinew_file_reader* reader, sinew_file* file, int32_t sectionIndex,
                            std::span<const PointerFixup> fixups) {
    const FileSection* section = FindSection(file, sectionIndex);
    if (!section) return false;
    if (!file->IsByteReversed || file->Marshalled[sectionIndex]) return true;
    if (!file->Sections[sectionIndex] || section->MixedMarshallingFixupArrayCount == 0) {
        file->Marshalled[sectionIndex] = true;
        return true;
    }

    Vector<MixedMarshallingFixup> records;
    if (!LoadMarshalling(reader, file, *section, records)) {
        LogError(kOrigin, "FixupFileSectionPhase2: unable to load marshalling array for section: %d", sectionIndex);
        return false;
    }
    if (!CheckMarshalling(*file->Header, sectionIndex, records) || !ReverseMixedObjects(file, sectionIndex, records)) {
        return false;
    }
    file->Marshalled[sectionIndex] = true;
    return FixupFileSectionPhase1(file, sectionIndex, fixups);
}

bool ReadSectionsUnswapped(sinew_file_reader* reader, sinew_file* file) {
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (!ReadFileSection(reader, file, index)) {
            LogError(kOrigin, "Failed to load section: %d", index);
            return false;
        }
        const FileSection& section = GetFileSectionArray(*file->Header)[index];
        if (file->IsByteReversed && file->Sections[index]) ReverseUniformParts(section, file->Sections[index]);
    }
    return true;
}

bool AllocateFixupTables(const sinew_file* file, Vector<SectionFixups>& fixups) {
    return Fallibly([&] { fixups.resize(file->SectionCount); });
}

bool LoadFixupTables(sinew_file_reader* reader, const sinew_file* file, std::span<SectionFixups> fixups) {
    const size_t pointerSize = GetSourcePlatform(file).PointerBits / 8;
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        const FileSection& section = GetFileSectionArray(*file->Header)[index];
        SectionFixups& tables = fixups[index];
        if (!LoadPointerFixups(reader, file, index, &tables.pointers) ||
            !LoadMarshalling(reader, file, section, tables.marshalling) ||
            !CheckPointers(*file->Header, index, tables.pointers, pointerSize) ||
            !CheckMarshalling(*file->Header, index, tables.marshalling)) {
            return false;
        }
    }
    return true;
}

bool ReadSectionsAsWritten(sinew_file_reader* reader, sinew_file* file, Vector<SectionFixups>& fixups) {
    if (!ReadSectionsUnswapped(reader, file)) return false;
    if (!AllocateFixupTables(file, fixups)) {
        LogError(kOrigin, "Unable to allocate fixup arrays");
        return false;
    }
    return LoadFixupTables(reader, file, fixups);
}

}  // namespace sinew
