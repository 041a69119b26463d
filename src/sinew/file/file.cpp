#include "sinew/file/file.h"

#include "sinew/core/crc32.h"
#include "sinew/core/memory.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

uint32_t SectionSize(const sinew_file* file, int32_t index) {
    return GetFileSectionArray(*file->Header)[index].ExpandedDataSize;
}

}  // namespace

void FreeFileSection(sinew_file* file, int32_t sectionIndex) {
    if (!RequireIndex(sectionIndex, file->SectionCount, kOrigin, "SectionIndex")) return;
    // The other sections may still point into this one, so the next walk has to check its way again.
    if (file->Sections[sectionIndex]) file->TreeIsChecked = false;
    if (!file->IsUserMemory[sectionIndex]) FreeMemoryBlock(file->Sections[sectionIndex]);
    file->Sections[sectionIndex] = nullptr;
    file->Marshalled[sectionIndex] = false;
    file->IsUserMemory[sectionIndex] = false;
}

void FreeAllFileSections(sinew_file* file) {
    for (int32_t index = 0; index < file->SectionCount; ++index) FreeFileSection(file, index);
}

void FreeFile(sinew_file* file) {
    if (!file) return;
    FreeAllFileSections(file);
    FreeMemoryBlock(file->Header);
    FreeMemoryBlock(file->ConversionBuffer);
    FreeMemoryBlock(file);
}

void GetDataTreeFromFile(const sinew_file* file, Variant* result) {
    if (!RequireNotNull(result, kOrigin, "Result")) return;
    const FileHeader& header = *file->Header;
    result->Type = static_cast<const TypeDefinition*>(ResolveSectionReference(file, header.RootObjectTypeDefinition));
    result->Object = ResolveSectionReference(file, header.RootObject);
}

uint32_t GetFileTypeTag(const sinew_file* file) {
    return RequireNotNull(file->Header, kOrigin, "File.Header") ? file->Header->TypeTag : 0;
}

int32_t GetFileSectionOfLoadedObject(const sinew_file* file, const void* address) {
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        const auto start = reinterpret_cast<uintptr_t>(file->Sections[index]);
        if (start != 0 && reinterpret_cast<uintptr_t>(address) - start < SectionSize(file, index)) return index;
    }
    return -1;
}

void* ResolveSectionReference(const sinew_file* file, SectionReference reference) {
    if (reference.SectionIndex >= static_cast<uint32_t>(file->SectionCount)) return nullptr;
    void* block = file->Sections[reference.SectionIndex];
    return block ? OffsetBytes(block, reference.Offset) : nullptr;
}

bool IsEntirelyLoaded(const sinew_file* file) {
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (!file->Sections[index] && SectionSize(file, index) > 0) return false;
    }
    return true;
}

uint32_t GetInMemoryFileCRC(const sinew_file* file) {
    if (!RequireNotNull(file, kOrigin, "File") || !RequireNotNull(file->Header, kOrigin, "File->Header") ||
        !Require(IsEntirelyLoaded(file), kOrigin, "IsEntirelyLoaded(File)")) {
        return 0;
    }
    uint32_t crc;
    BeginCRC32(crc);
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        if (file->Sections[index]) AccumulateCRC32(crc, SectionSize(file, index), file->Sections[index]);
    }
    EndCRC32(crc);
    return crc;
}

}  // namespace sinew
