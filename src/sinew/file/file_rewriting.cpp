#include "sinew/file/file_rewriting.h"

#include <utility>

#include "sinew/file/io/scratch_stream.h"
#include "sinew/file/load/file_header.h"
#include "sinew/file/platform/platform_conversion.h"
#include "sinew/file/write/file_builder.h"
#include "sinew/file/write/file_compressor.h"
#include "sinew/file/write/file_frame_writer.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

const void* PartOf(const sinew_file* file, uint32_t index, int32_t part) {
    return ResolveSectionReference(file, {index, GetFileSectionArray(*file->Header)[index].PartStart(part)});
}

/// Where a place in the file is when each part of each section has become the only chunk of a builder's block.
sinew_file_location LocationOf(const sinew_file* file, SectionReference reference) {
    const FileSection& section = GetFileSectionArray(*file->Header)[reference.SectionIndex];
    const int32_t part = (reference.Offset >= section.First16Bit) + (reference.Offset >= section.First8Bit);
    return {static_cast<int32_t>(reference.SectionIndex), part, reference.Offset - section.PartStart(part)};
}

void AddSection(sinew_file_builder* builder, const sinew_file* file, uint32_t index, const SectionFixups& fixups) {
    constexpr uint32_t kUnitSizes[kSectionPartCount] = {4, 2, 1};
    for (int32_t part = 0; part < kSectionPartCount; ++part) {
        WriteFileChunk(builder, index, kUnitSizes[part], GetFileSectionArray(*file->Header)[index].PartSize(part),
                       PartOf(file, index, part), nullptr);
    }
    for (const PointerFixup& fixup : fixups.pointers) {
        AddFileFixup(builder, LocationOf(file, {index, fixup.FromOffset}), 0, LocationOf(file, fixup.To));
    }
    for (const MixedMarshallingFixup& record : fixups.marshalling) {
        AddMarshallingFixup(builder, LocationOf(file, record.Type), LocationOf(file, {index, record.Offset}),
                            record.Count);
    }
}

/// Updates the section's format and stored size.
bool CompressSection(sinew_file* file, uint32_t index, ScratchStream& stored) {
    FileSection& section = GetFileSectionArray(*file->Header)[index];
    section.DataSize = 0;
    if (section.ExpandedDataSize == 0) return true;
    if (section.Format == Crimp0Compression) section.Format = Crimp1Compression;

    if (!stored.OpenInMemory()) return false;
    sinew_file_compressor* compressor = BeginFileCompression(section.ExpandedDataSize, kSectionPartCount,
                                                             section.Format, file->IsByteReversed, stored.Writer());
    if (!compressor) return false;
    bool ok = true;
    for (int32_t part = 0; ok && part < kSectionPartCount; ++part) {
        ok = CompressContentsOfMemory(compressor, section.PartSize(part), PartOf(file, index, part));
    }
    return EndFileCompression(compressor, section.DataSize) && ok;
}

bool WriteConvertedFile(sinew_file* file, const Vector<SectionFixups>& fixups, PlatformProperties platform,
                        const FileMagicValue& magic, sinew_file_writer* writer) {
    const auto sections = GetFileSectionArray(*file->Header);
    Vector<ScratchStream> stored(sections.size());
    size_t end = FileFrameWriter::HeaderSize(sections.size());
    const auto take = [&](size_t size) { return static_cast<uint32_t>(std::exchange(end, end + size)); };
    for (uint32_t index = 0; index < sections.size(); ++index) {
        if (!CompressSection(file, index, stored[index])) return false;
        FileSection& section = sections[index];
        section.PointerFixupArrayOffset = take(std::span(fixups[index].pointers).size_bytes());
        section.MixedMarshallingFixupArrayOffset = take(std::span(fixups[index].marshalling).size_bytes());
        section.DataOffset = take(section.DataSize);
    }

    FileFrameWriter frame(writer, platform, magic);
    bool ok = RequireFitsInt32(end, kOrigin, "FileSize", "TotalSize") && frame.Begin(sections);
    for (size_t index = 0; ok && index < sections.size(); ++index) {
        ok = frame.WriteRecords(fixups[index].pointers) && frame.WriteRecords(fixups[index].marshalling) &&
             stored[index].CopyTo(writer);
    }
    return ok && frame.End(*file->Header);
}

}  // namespace

bool RecompressFile(const char* sourceName, const char* destinationName, int32_t mappingCount,
                    const sinew_compression_type* mapping) {
    OwnedReader reader = OpenFileForLoading(sourceName);
    const OwnedFile file(reader ? ReadPartialFileFromReader(reader.get()) : nullptr);
    if (!file) return false;
    if (GetSourcePlatform(file.get()) != GetThisPlatformProperties()) {
        LogError(kOrigin,
                 "RecompressFile: only supports recompressing native file types.  Must rewrite file using the normal "
                 "file_builder interface.");
        return false;
    }
    Vector<SectionFixups> fixups;
    if (!ReadSectionsAsWritten(reader.get(), file.get(), fixups)) return false;
    reader.reset();

    const FileHeader& header = *file->Header;
    sinew_file_builder* builder = BeginFile(file->SectionCount, header.TypeTag, GetThisPlatformMagicValue(),
                                            GetTemporaryDirectory(), "sinew_recompress");
    if (!builder) return false;
    for (int32_t tag = 0; tag < kExtraTagCount; ++tag) SetFileExtraTag(builder, tag, header.ExtraTags[tag]);
    SetFileStringDatabaseCRC(builder, header.StringDatabaseCRC);
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        const FileSection& section = GetFileSectionArray(header)[index];
        const bool isMapped = int64_t{section.Format} < mappingCount;
        SetFileSectionFormat(builder, index, isMapped ? mapping[section.Format] : section.Format,
                             section.InternalAlignment);
        AddSection(builder, file.get(), index, fixups[index]);
    }
    if (file->SectionCount > 0) {
        SetFileRootObject(builder, LocationOf(file.get(), header.RootObjectTypeDefinition),
                          LocationOf(file.get(), header.RootObject));
    }
    return EndFile(builder, destinationName);
}

bool PlatformConvertReaderToWriter(sinew_file_reader* reader, sinew_file_writer* writer,
                                   const FileMagicValue& destinationMagic, bool /*excludeTypeTree*/) {
    const OwnedFile file(ReadPartialFileFromReader(reader));
    if (!file) {
        LogError(kOrigin, "PlatformConvertReaderToWriter: ReadPartialFileFromReader failed");
        return false;
    }
    const PlatformProperties source = GetSourcePlatform(file.get());
    PlatformProperties destination;
    if (!GetMagicValueProperties(destinationMagic, destination)) {
        LogError(kOrigin, "PlatformConvertReaderToWriter: failed to obtain good platform information");
        return false;
    }
    if (source == destination) {
        LogWarning(kOrigin, "PlatformConvertReaderToWriter called when Source and Dest Magic values match.");
    }
    Vector<SectionFixups> fixups;
    return ReadSectionsAsWritten(reader, file.get(), fixups) &&
           ConvertFileForPlatform(source, destination, file.get(), fixups) &&
           WriteConvertedFile(file.get(), fixups, destination, destinationMagic, writer);
}

}  // namespace sinew
