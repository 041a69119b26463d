#include <algorithm>
#include <random>

#include "sinew/core/memory_ops.h"
#include "sinew/file/write/file_builder_state.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileWriting;

/// A false condition fails the whole file.
bool Expect(sinew_file_builder* builder, bool condition) {
    builder->ok = builder->ok && condition;
    return condition;
}

bool ExpectSection(sinew_file_builder* builder, int32_t index, const char* name) {
    return Expect(builder, RequireIndex(index, builder->SectionCount(), kOrigin, name));
}

int32_t BlockFor(uint32_t marshalling) {
    if (marshalling == 0 || marshalling == 4) return 0;
    return marshalling == 2 ? 1 : 2;
}

sinew_file_builder* Begin(int32_t sectionCount, uint32_t typeTag, const FileMagicValue& magic,
                          std::string temporaryStem, int32_t memoryBlockSize) {
    Owned<sinew_file_builder> builder(New<sinew_file_builder>());
    if (!builder || !Require(sectionCount >= 0, kOrigin, "SectionCount >= 0") ||
        !GetMagicValueProperties(magic, builder->platform)) {
        return nullptr;
    }
    builder->header.Version = kCurrentFileVersion;
    builder->header.SectionArrayCount = sectionCount;
    builder->header.TypeTag = typeTag;
    builder->temporaryStem = std::move(temporaryStem);
    builder->memoryBlockSize = memoryBlockSize;
    if (!Fallibly([&] { builder->sections = Vector<sinew_file_builder::Section>(sectionCount); })) return nullptr;
    for (int32_t index = 0; index < sectionCount; ++index) {
        for (int32_t block = 0; block < kSectionPartCount; ++block) {
            const std::string suffix = "_" + std::to_string(index) + "_" + std::to_string(block) + ".utf";
            if (!builder->OpenScratch(builder->sections[index].blocks[block], suffix)) return nullptr;
        }
    }
    return builder.release();
}

}  // namespace

sinew_file_builder* BeginFile(int32_t sectionCount, uint32_t typeTag, const FileMagicValue& magic,
                              const char* temporaryDirectory, const char* temporaryBaseName) {
    if (!RequireNotNull(temporaryDirectory, kOrigin, "TemporaryDirectory") ||
        !RequireNotNull(temporaryBaseName, kOrigin, "TemporaryBaseName")) {
        return nullptr;
    }
    // Other threads and processes may be building under the same name.
    std::random_device entropy;
    const std::string unique = std::to_string(std::uniform_int_distribution<uint64_t>()(entropy));
    return Begin(sectionCount, typeTag, magic, std::string(temporaryDirectory) + "/" + temporaryBaseName + "-" + unique,
                 0);
}

sinew_file_builder* BeginFileInMemory(int32_t sectionCount, uint32_t typeTag, const FileMagicValue& magic,
                                      int32_t memoryBlockSize) {
    return Begin(sectionCount, typeTag, magic, {}, memoryBlockSize);
}

void SetFileSectionFormat(sinew_file_builder* builder, int32_t sectionIndex, sinew_compression_type format,
                          int32_t alignment) {
    if (!RequireIndex(sectionIndex, builder->SectionCount(), kOrigin, "SectionIndex") ||
        !RequireRange(alignment, 1, int32_t{kMaxSectionAlignment}, kOrigin, "Alignment") ||
        !Require((alignment & (alignment - 1)) == 0, kOrigin, "(Alignment & (Alignment - 1)) == 0")) {
        return;
    }
    if (!Expect(builder, RequireKnownCompression(format))) return;
    if (format == Crimp0Compression) {
        LogWarning(LogOrigin::Compressor, "Substituting Crimp1 compression for obsolete Crimp0 compression\n");
        format = Crimp1Compression;
    }
    builder->sections[sectionIndex].format = format;
    builder->sections[sectionIndex].alignment = alignment;
}

void PreserveFileSectionFormats(sinew_file_builder* builder, const sinew_file* source) {
    const auto sections = GetFileSectionArray(*source->Header);
    for (int32_t index = 0; index < std::min(builder->SectionCount(), source->SectionCount); ++index) {
        SetFileSectionFormat(builder, index, sections[index].Format, sections[index].InternalAlignment);
    }
}

void WriteFileChunk(sinew_file_builder* builder, int32_t sectionIndex, uint32_t marshalling, size_t size,
                    const void* data, sinew_file_location* location) {
    if (!ExpectSection(builder, sectionIndex, "InSectionIndex")) return;
    auto& section = builder->sections[sectionIndex];
    const int32_t block = BlockFor(marshalling);
    size_t& blockSize = section.blockSizes[block];
    if (location) *location = {sectionIndex, block, static_cast<uint32_t>(blockSize)};
    if (!builder->ok) return;

    sinew_file_writer* writer = section.blocks[block].Writer();
    const size_t padding = AlignUp(blockSize + size, section.alignment) - (blockSize + size);
    Expect(builder, WriteBytes(writer, size, data) && WriteZeros(writer, padding));
    blockSize += size + padding;
}

void OffsetFileLocation(const sinew_file_builder*, const sinew_file_location& location, size_t offset,
                        sinew_file_location& result) {
    result = {location.SectionIndex, location.BufferIndex, static_cast<uint32_t>(location.Offset + offset)};
}

sinew_file_fixup* AddFileFixup(sinew_file_builder* builder, const sinew_file_location& from, size_t fromOffset,
                               const sinew_file_location& to) {
    if (!ExpectSection(builder, from.SectionIndex, "From.SectionIndex") ||
        !ExpectSection(builder, to.SectionIndex, "To.SectionIndex")) {
        return &builder->refusedFixup;
    }
    sinew_file_fixup fixup{.To = to};
    OffsetFileLocation(builder, from, fromOffset, fixup.From);
    sinew_file_fixup* recorded = &builder->refusedFixup;
    // A pointer that the file would lose fails it.
    Expect(builder, Fallibly([&] { recorded = &builder->sections[from.SectionIndex].fixups.emplace_back(fixup); }));
    return recorded;
}

void RetargetFileFixup(sinew_file_builder* builder, sinew_file_fixup* fixup, const sinew_file_location& to) {
    if (ExpectSection(builder, to.SectionIndex, "To.SectionIndex")) fixup->To = to;
}

void AddMarshallingFixup(sinew_file_builder* builder, const sinew_file_location& type,
                         const sinew_file_location& object, int32_t objectCount) {
    if (ExpectSection(builder, type.SectionIndex, "Type.SectionIndex") &&
        ExpectSection(builder, object.SectionIndex, "Object.SectionIndex")) {
        auto& records = builder->sections[object.SectionIndex].mixedObjects;
        Expect(builder, Fallibly([&] { records.push_back({type, object, objectCount}); }));
    }
}

void SetFileRootObject(sinew_file_builder* builder, const sinew_file_location& type,
                       const sinew_file_location& object) {
    if (ExpectSection(builder, type.SectionIndex, "Type.SectionIndex") &&
        ExpectSection(builder, object.SectionIndex, "Object.SectionIndex")) {
        builder->rootType = type;
        builder->rootObject = object;
    }
}

void SetFileExtraTag(sinew_file_builder* builder, int32_t index, uint32_t value) {
    if (RequireIndex(index, kExtraTagCount, kOrigin, "Index")) builder->header.ExtraTags[index] = value;
}

void SetFileStringDatabaseCRC(sinew_file_builder* builder, uint32_t crc) {
    builder->header.StringDatabaseCRC = crc;
}

bool FileBuilderIsForThisPlatform(const sinew_file_builder* builder) {
    return builder->platform == GetThisPlatformProperties();
}

void AbortFile(sinew_file_builder* builder) {
    Delete(builder);
}

}  // namespace sinew
