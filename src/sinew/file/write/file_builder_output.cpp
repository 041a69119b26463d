// The builder's ends: everything that was collected is compressed, laid out and written in one pass.

#include <array>
#include <utility>

#include "sinew/core/memory_ops.h"
#include "sinew/file/file_rewriting.h"
#include "sinew/file/load/section_loading.h"
#include "sinew/file/write/file_builder_state.h"
#include "sinew/file/write/file_compressor.h"
#include "sinew/file/write/file_frame_writer.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileWriting;

using Section = sinew_file_builder::Section;

bool Holds(const sinew_file_builder& builder, const sinew_file_location& location, size_t size) {
    return RequireIndex(location.BufferIndex, kSectionPartCount, kOrigin, "BufferIndex") &&
           Require(location.Offset + size <= builder.sections[location.SectionIndex].blockSizes[location.BufferIndex],
                   kOrigin, "Location.Offset + Size <= BlockSize");
}

/// A record may be added before the chunk that it is about, so only now can its place be checked.
bool IsReadyToWrite(const sinew_file_builder& builder) {
    if (!builder.ok) return false;
    for (const Section& section : builder.sections) {
        for (const sinew_file_fixup& fixup : section.fixups) {
            if (!Holds(builder, fixup.From, sizeof(void*)) || !Holds(builder, fixup.To, 0)) return false;
        }
        for (const auto& objects : section.mixedObjects) {
            if (!Holds(builder, objects.type, 0) || !Holds(builder, objects.first, 0)) return false;
        }
    }
    return builder.sections.empty() || (Holds(builder, builder.rootType, 0) && Holds(builder, builder.rootObject, 0));
}

/// With its pointer fields zeroed: addresses would make no two files alike.
bool ReadBlock(Section& section, int32_t block, Vector<uint8_t>& bytes) {
    bytes.resize(section.blockSizes[block]);
    const OwnedReader reader = section.blocks[block].ReadBack();
    if (!reader || !ReadExactly(reader.get(), 0, bytes.size(), bytes.data())) return false;
    for (const sinew_file_fixup& fixup : section.fixups) {
        if (fixup.From.BufferIndex == block) StoreUnaligned(&bytes[fixup.From.Offset], uintptr_t{0});
    }
    return true;
}

class SectionedFileWriter {
public:
    explicit SectionedFileWriter(sinew_file_builder& builder)
        : builder(builder), table(builder.sections.size()), fixups(builder.sections.size()) {}

    bool Write(sinew_file_writer* writer) {
        for (size_t index = 0; index < table.size(); ++index) {
            if (!Compress(index)) return false;
        }
        for (size_t index = 0; index < table.size(); ++index) ResolveRecords(index);
        FileFrameWriter frame(writer, GetThisPlatformProperties(), GetThisPlatformMagicValue());
        return AssignOffsets() && frame.Begin(table) && WriteBody(frame, writer) && frame.End(Header());
    }

private:
    bool Compress(size_t index) {
        Section& section = builder.sections[index];
        const size_t* sizes = section.blockSizes;
        if (!RequireFitsInt32(sizes[0] + sizes[1] + sizes[2], kOrigin, "SectionSize", "ExpandedDataSize")) return false;
        FileSection& entry = table[index];
        entry.Format = section.format;
        entry.InternalAlignment = section.alignment;
        entry.First16Bit = static_cast<uint32_t>(sizes[0]);
        entry.First8Bit = static_cast<uint32_t>(sizes[0] + sizes[1]);
        entry.ExpandedDataSize = static_cast<uint32_t>(sizes[0] + sizes[1] + sizes[2]);
        if (entry.ExpandedDataSize == 0) return true;

        if (!builder.OpenScratch(section.stored, "_" + std::to_string(index) + ".ctf")) return false;
        sinew_file_compressor* compressor = BeginFileCompression(entry.ExpandedDataSize, kSectionPartCount,
                                                                 entry.Format, false, section.stored.Writer());
        if (!compressor) return false;
        bool ok = true;
        Vector<uint8_t> bytes;
        for (int32_t block = 0; ok && block < kSectionPartCount; ++block) {
            ok = ReadBlock(section, block, bytes) &&
                 CompressContentsOfMemory(compressor, entry.PartSize(block), bytes.data());
        }
        return EndFileCompression(compressor, entry.DataSize) && ok;
    }

    SectionReference Resolve(const sinew_file_location& location) const {
        return {static_cast<uint32_t>(location.SectionIndex),
                table[location.SectionIndex].PartStart(location.BufferIndex) + location.Offset};
    }

    void ResolveRecords(size_t index) {
        for (const sinew_file_fixup& fixup : builder.sections[index].fixups) {
            fixups[index].pointers.push_back({Resolve(fixup.From).Offset, Resolve(fixup.To)});
        }
        for (const auto& objects : builder.sections[index].mixedObjects) {
            fixups[index].marshalling.push_back(
                {static_cast<uint32_t>(objects.count), Resolve(objects.first).Offset, Resolve(objects.type)});
        }
        table[index].PointerFixupArrayCount = static_cast<uint32_t>(fixups[index].pointers.size());
        table[index].MixedMarshallingFixupArrayCount = static_cast<uint32_t>(fixups[index].marshalling.size());
    }

    bool AssignOffsets() {
        size_t end = FileFrameWriter::HeaderSize(table.size());
        const auto take = [&](size_t size) {
            return static_cast<uint32_t>(std::exchange(end, end + AlignUp(size, 4)));
        };
        for (FileSection& entry : table) entry.DataOffset = take(entry.DataSize);
        for (FileSection& entry : table) {
            entry.PointerFixupArrayOffset = take(entry.PointerFixupArrayCount * sizeof(PointerFixup));
        }
        for (FileSection& entry : table) {
            entry.MixedMarshallingFixupArrayOffset =
                take(entry.MixedMarshallingFixupArrayCount * sizeof(MixedMarshallingFixup));
        }
        return RequireFitsInt32(end, kOrigin, "FileSize", "TotalSize");
    }

    bool WriteBody(FileFrameWriter& frame, sinew_file_writer* writer) {
        bool ok = true;
        for (size_t index = 0; ok && index < table.size(); ++index) {
            const int32_t size = table[index].DataSize;
            if (size == 0) continue;
            ok = builder.sections[index].stored.CopyTo(writer) && WriteZeros(writer, GetWriterPadding(size));
        }
        for (const SectionFixups& records : fixups) ok = ok && frame.WriteRecords(records.pointers);
        for (const SectionFixups& records : fixups) ok = ok && frame.WriteRecords(records.marshalling);
        return ok;
    }

    FileHeader Header() const {
        FileHeader header = builder.header;
        if (!table.empty()) {
            header.RootObjectTypeDefinition = Resolve(builder.rootType);
            header.RootObject = Resolve(builder.rootObject);
        }
        return header;
    }

    sinew_file_builder& builder;
    Vector<FileSection> table;
    Vector<SectionFixups> fixups;
};

bool WriteForOtherPlatform(sinew_file_builder& builder, sinew_file_writer* writer) {
    ScratchStream native;
    native.OpenInMemory();
    if (!RequireNotNull(native.Writer(), kOrigin, "TargetWriter") ||
        !SectionedFileWriter(builder).Write(native.Writer())) {
        return false;
    }
    FileMagicValue magic;
    const OwnedReader reader = native.ReadBack();
    return reader && GetMagicValueForPlatform(builder.platform, magic) &&
           PlatformConvertReaderToWriter(reader.get(), writer, magic);
}

bool WriteRawImage(sinew_file_builder& builder, sinew_file_writer* writer) {
    const int32_t top = GetWriterPosition(writer);
    Vector<std::array<int64_t, kSectionPartCount>> blockStarts;
    for (Section& section : builder.sections) {
        if (!AlignWriterTo(writer, section.alignment)) return false;
        auto& starts = blockStarts.emplace_back();
        for (int32_t block = 0; block < kSectionPartCount; ++block) {
            starts[block] = GetWriterPosition(writer) - top;
            if (!section.blocks[block].CopyTo(writer) || !AlignWriterTo(writer, 4)) return false;
        }
    }

    const int32_t end = GetWriterPosition(writer);
    const auto imageOffset = [&](const sinew_file_location& location) {
        return blockStarts[location.SectionIndex][location.BufferIndex] + location.Offset;
    };
    for (const Section& section : builder.sections) {
        for (const sinew_file_fixup& fixup : section.fixups) {
            const int64_t field = top + imageOffset(fixup.From);
            const uintptr_t target = imageOffset(fixup.To);
            if (!RequireFitsInt32(field, kOrigin, "TopOfFile + FromOffset", "Position") ||
                SeekWriterFromStart(writer, static_cast<int32_t>(field)) != field ||
                !WriteBytes(writer, sizeof target, &target)) {
                return false;
            }
        }
    }
    return SeekWriterFromStart(writer, end) == end;
}

bool EndInFile(sinew_file_builder* builder, const char* fileName,
               bool (*endToWriter)(sinew_file_builder*, sinew_file_writer*)) {
    // Opening empties the file, which a builder that is bound to fail has no business doing.
    const OwnedWriter writer(IsReadyToWrite(*builder) ? NewFileWriter(fileName, true) : nullptr);
    if (writer) return endToWriter(builder, writer.get());
    AbortFile(builder);
    return false;
}

}  // namespace

bool EndFileToWriter(sinew_file_builder* builder, sinew_file_writer* writer) {
    const Owned<sinew_file_builder> owner(builder);
    if (!IsReadyToWrite(*builder)) return false;
    return FileBuilderIsForThisPlatform(builder) ? SectionedFileWriter(*builder).Write(writer)
                                                 : WriteForOtherPlatform(*builder, writer);
}

bool EndFileRawToWriter(sinew_file_builder* builder, sinew_file_writer* writer) {
    const Owned<sinew_file_builder> owner(builder);
    return IsReadyToWrite(*builder) && WriteRawImage(*builder, writer);
}

bool EndFile(sinew_file_builder* builder, const char* fileName) {
    return EndInFile(builder, fileName, EndFileToWriter);
}

bool EndFileRaw(sinew_file_builder* builder, const char* fileName) {
    return EndInFile(builder, fileName, EndFileRawToWriter);
}

}  // namespace sinew
