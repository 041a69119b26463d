#include "sinew/file/load/file_header.h"

#include <algorithm>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/byte_order.h"
#include "sinew/core/crc32.h"
#include "sinew/file/io/file_operations.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

bool IsSound(const FileSection& section) {
    return section.First16Bit <= section.First8Bit && section.First8Bit <= section.ExpandedDataSize &&
           section.ExpandedDataSize <= INT32_MAX && section.DataSize <= INT32_MAX &&
           section.InternalAlignment <= kMaxSectionAlignment &&
           (section.InternalAlignment & (section.InternalAlignment - 1)) == 0;
}

bool CheckHeader(const FileHeader& header, size_t blockSize) {
    const uint64_t tableEnd = header.SectionArrayOffset + uint64_t{header.SectionArrayCount} * sizeof(FileSection);
    if (header.SectionArrayOffset < sizeof header || header.SectionArrayOffset % alignof(FileSection) != 0 ||
        tableEnd > blockSize) {
        LogError(kOrigin, "File's section table lies outside its header");
        return false;
    }
    const auto sections = GetFileSectionArray(header);
    if (const auto bad = std::find_if_not(sections.begin(), sections.end(), IsSound); bad != sections.end()) {
        LogError(kOrigin, "File section %d has impossible sizes", static_cast<int32_t>(bad - sections.begin()));
        return false;
    }
    // A stored section may be shorter than it expands to, the rest being zeros, so the stored sizes bound nothing.
    uint64_t expanded = 0;
    for (const FileSection& section : sections) expanded += section.ExpandedDataSize;
    if (expanded > kMaxExpandedFileSize) {
        LogError(kOrigin, "File's sections expand to %I64d bytes, more than any Sinew file holds",
                 static_cast<int64_t>(expanded));
        return false;
    }
    if (!sections.empty() &&
        !(SectionHolds(header, header.RootObjectTypeDefinition, 0) && SectionHolds(header, header.RootObject, 0))) {
        LogError(kOrigin, "File's root object lies outside its sections");
        return false;
    }
    return true;
}

void NormalizeMagicValue(FileMagicValue& magic) {
    PlatformProperties platform;
    FileMagicValue current;
    if (GetMagicValueProperties(magic, platform) && GetMagicValueForPlatform(platform, current)) {
        std::memcpy(magic.MagicValue, current.MagicValue, sizeof magic.MagicValue);
    }
}

sinew_file* NewFileRecord(int32_t sectionCount) {
    AggrAllocator aggr;
    aggr.ClearToZero = true;
    sinew_file* file;
    FileMagicValue* magic;
    void** sections;
    bool* flags;
    AggrAllocPtr(aggr, file);
    AggrAllocPtr(aggr, magic);
    AggrAllocPtr(aggr, sections, sectionCount);
    AggrAllocPtr(aggr, flags, 2 * sectionCount);
    if (!EndAggrAlloc(aggr)) return nullptr;

    file->SourceMagicValue = magic;
    file->SectionCount = sectionCount;
    file->Sections = sections;
    file->Marshalled = flags;
    file->IsUserMemory = flags + sectionCount;
    return file;
}

}  // namespace

Owned<FileHeader> ReadFileHeader(sinew_file_reader* reader, int32_t fileOffset, FileMagicValue& magic) {
    if (!ReadExactly(reader, fileOffset, sizeof magic, &magic)) {
        LogError(kOrigin, "Unable to read magic value");
        return nullptr;
    }
    uint32_t totalSize;
    bool isReversed;
    bool isPointerSizeDifferent;
    if (!CheckMagicValue(magic, &totalSize, &isReversed, &isPointerSizeDifferent)) {
        LogError(kOrigin, "File is not a Sinew file");
        return nullptr;
    }
    NormalizeMagicValue(magic);
    if (magic.HeaderFormat != 0) {
        LogError(kOrigin, "File has an unrecognized header format (%d)",
                 isReversed ? Reverse32(magic.HeaderFormat) : magic.HeaderFormat);
        return nullptr;
    }

    const bool sizeIsPossible = totalSize >= sizeof magic + sizeof(FileHeader) && totalSize <= INT32_MAX &&
                                MayHold(reader, fileOffset, totalSize);
    const size_t size = totalSize - sizeof magic;
    Owned<FileHeader> header(sizeIsPossible ? static_cast<FileHeader*>(Allocate(size)) : nullptr);
    if (!header || !ReadExactly(reader, fileOffset + sizeof magic, size, header.get())) {
        LogError(kOrigin, "Unable to read file header");
        return nullptr;
    }
    if (isReversed) Reverse32Array(size, header.get());
    if (!CheckHeader(*header, size)) return nullptr;
    // What a reader of the same byte order never reads comes last, so only the stated size shows it missing.
    uint8_t last;
    if (header->TotalSize > 0 &&
        !ReadExactly(reader, static_cast<uint64_t>(fileOffset) + header->TotalSize - 1, 1, &last)) {
        LogError(kOrigin, "File is cut short: it should hold %d bytes", static_cast<int32_t>(header->TotalSize));
        return nullptr;
    }
    return header;
}

sinew_file* ReadPartialFileFromReader(sinew_file_reader* reader) {
    FileMagicValue magic;
    Owned<FileHeader> header = ReadFileHeader(reader, 0, magic);
    if (!header) return nullptr;
    if (header->Version != kCurrentFileVersion) {
        LogWarning(kOrigin, "File is file format revision %d (current version is %d)", header->Version,
                   kCurrentFileVersion);
    }
    sinew_file* file = NewFileRecord(static_cast<int32_t>(header->SectionArrayCount));
    if (!file) return nullptr;
    file->Header = header.release();
    *file->SourceMagicValue = magic;
    file->IsByteReversed = IsByteReversed(GetSourcePlatform(file));
    return file;
}

OwnedReader OpenFileForLoading(const char* fileName) {
    if (!RequireNotNull(fileName, kOrigin, "FileName")) return nullptr;
    OwnedReader reader(GetDefaultFileReaderOpenCallback()(fileName));
    if (!reader) LogError(kOrigin, "Unable to open %s for reading", fileName);
    return reader;
}

PlatformProperties GetSourcePlatform(const sinew_file* file) {
    PlatformProperties platform{};
    GetMagicValueProperties(*file->SourceMagicValue, platform);
    return platform;
}

bool SectionHolds(const FileHeader& header, SectionReference start, uint64_t size) {
    return start.SectionIndex < header.SectionArrayCount &&
           start.Offset + size <= GetFileSectionArray(header)[start.SectionIndex].ExpandedDataSize;
}

bool FileCRCIsValid(const char* fileName) {
    const OwnedReader reader = OpenFileForLoading(fileName);
    if (!reader) return false;
    FileMagicValue magic;
    const Owned<FileHeader> header = ReadFileHeader(reader.get(), 0, magic);
    const Owned<uint8_t[]> buffer(AllocateArray<uint8_t>(kFileBufferSize));
    if (!header || !buffer) return false;

    uint32_t crc;
    BeginCRC32(crc);
    for (int64_t position = sizeof magic + header->SectionArrayOffset; position <= INT32_MAX;) {
        const int32_t count =
            reader->ReadAtMost(reader.get(), static_cast<int32_t>(position), kFileBufferSize, buffer.get());
        if (count <= 0) break;
        AccumulateCRC32(crc, count, buffer.get());
        position += count;
    }
    EndCRC32(crc);
    return crc == header->CRC;
}

}  // namespace sinew
