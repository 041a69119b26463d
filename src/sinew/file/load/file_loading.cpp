#include "sinew/file/load/file_header.h"
#include "sinew/file/load/section_loading.h"
#include "sinew/file/load/tree_validation.h"
#include "sinew/file/platform/platform_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

bool FixUpSections(sinew_file_reader* reader, sinew_file* file, std::span<const SectionFixups> fixups) {
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (!FixupFileSectionPhase1(file, index, fixups[index].pointers)) return false;
    }
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (!FixupFileSectionPhase2(reader, file, index, fixups[index].pointers)) {
            LogError(kOrigin, "ReadEntireFileFromReader: unable to run phase 2 fixup");
            return false;
        }
    }
    return true;
}

bool ReadRestOfFileFromReader(sinew_file_reader* reader, sinew_file* file) {
    if (file->IsByteReversed) {
        LogWarning(kOrigin, "Endian mismatch between current platform and source.  File will be endian marshalled.");
    }
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (!ReadFileSection(reader, file, index)) {
            LogError(kOrigin, "ReadEntireFileFromReader: Failed to load section: %d", index);
            return false;
        }
    }
    Vector<SectionFixups> fixups;
    if (!AllocateFixupTables(file, fixups)) return false;
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (!LoadPointerFixups(reader, file, index, &fixups[index].pointers)) return false;
    }
    return FixUpSections(reader, file, fixups);
}

bool ReadRestOfFileFromReaderPointerSize(sinew_file_reader* reader, sinew_file* file) {
    const PlatformProperties source = GetSourcePlatform(file);
    constexpr PlatformProperties kHere = GetThisPlatformProperties();
    LogWarning(kOrigin, "Converting pointer size from %d to %d.  This is EXTREMELY SLOW!", source.PointerBits,
               kHere.PointerBits);

    if (!ReadSectionsUnswapped(reader, file)) return false;
    Vector<SectionFixups> fixups;
    if (!AllocateFixupTables(file, fixups)) {
        LogError(kOrigin, "ReadRestOfFileFromReaderPointerSize: unable to allocate fixup arrays");
        return false;
    }
    if (!LoadFixupTables(reader, file, fixups)) return false;
    if (!ConvertFileForPlatform(source, kHere, file, fixups)) {
        LogError(kOrigin, "ReadRestOfFileFromReaderPointerSize: PlatformConversion failed");
        return false;
    }
    return FixUpSections(reader, file, fixups);
}

}  // namespace

sinew_file* ReadEntireFile(const char* fileName) {
    const OwnedReader reader = OpenFileForLoading(fileName);
    return reader ? ReadEntireFileFromReader(reader.get()) : nullptr;
}

sinew_file* ReadEntireFileFromMemory(int32_t memorySize, const void* memory) {
    const OwnedReader reader(CreateMemoryFileReader(memorySize, memory));
    return reader ? ReadEntireFileFromReader(reader.get()) : nullptr;
}

sinew_file* ReadEntireFileFromReader(sinew_file_reader* reader) {
    OwnedFile file(ReadPartialFileFromReader(reader));
    if (!file) return nullptr;
    const bool pointersFit = GetSourcePlatform(file.get()).PointerBits == GetThisPlatformProperties().PointerBits;
    const auto readRest = pointersFit ? ReadRestOfFileFromReader : ReadRestOfFileFromReaderPointerSize;
    return readRest(reader, file.get()) && CheckFileTree(file.get()) ? file.release() : nullptr;
}

}  // namespace sinew
