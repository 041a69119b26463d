#pragma once

/// Assembles a file from chunks of bytes and the records that link them. The first failure is remembered: later writes
/// are skipped and the end reports false, so callers need check only that. Either end, and AbortFile, frees the
/// builder.

#include "sinew/file/file.h"
#include "sinew/file/io/file_operations.h"

namespace sinew {

struct sinew_file_builder;

/// Where a chunk went. It becomes a section offset only at the end, when the sizes of the blocks are known.
struct sinew_file_location {
    int32_t SectionIndex;
    int32_t BufferIndex;  // The block: 32-bit data, 16-bit data or the rest.
    uint32_t Offset;
};

struct sinew_file_fixup {
    sinew_file_location From;
    sinew_file_location To;
};

/// Keeps the data in temporary files, whose names start with the base name and are unique to this builder. A magic
/// value other than this platform's has the finished file converted, which needs a type tree in it.
sinew_file_builder* BeginFile(int32_t sectionCount, uint32_t typeTag, const FileMagicValue& magic,
                              const char* temporaryDirectory, const char* temporaryBaseName);
sinew_file_builder* BeginFileInMemory(int32_t sectionCount, uint32_t typeTag = kCurrentTypeTag,
                                      const FileMagicValue& magic = GetThisPlatformMagicValue(),
                                      int32_t memoryBlockSize = kFileBufferSize);

/// A section starts out uncompressed and aligned to 4. The alignment must be a power of two, and pads every chunk
/// written from then on.
void SetFileSectionFormat(sinew_file_builder* builder, int32_t sectionIndex, sinew_compression_type format,
                          int32_t alignment);
void PreserveFileSectionFormats(sinew_file_builder* builder, const sinew_file* source);

/// `marshalling` is the unit sizes in the data, ORed together, and picks the block.
void WriteFileChunk(sinew_file_builder* builder, int32_t sectionIndex, uint32_t marshalling, size_t size,
                    const void* data, sinew_file_location* location);
void OffsetFileLocation(const sinew_file_builder* builder, const sinew_file_location& location, size_t offset,
                        sinew_file_location& result);

/// Makes the field at `from` plus the offset a pointer. The record is the builder's, and never null.
sinew_file_fixup* AddFileFixup(sinew_file_builder* builder, const sinew_file_location& from, size_t fromOffset,
                               const sinew_file_location& to);
void RetargetFileFixup(sinew_file_builder* builder, sinew_file_fixup* fixup, const sinew_file_location& to);

void AddMarshallingFixup(sinew_file_builder* builder, const sinew_file_location& type,
                         const sinew_file_location& object, int32_t objectCount);

void SetFileRootObject(sinew_file_builder* builder, const sinew_file_location& type, const sinew_file_location& object);
void SetFileExtraTag(sinew_file_builder* builder, int32_t index, uint32_t value);
void SetFileStringDatabaseCRC(sinew_file_builder* builder, uint32_t crc);

bool FileBuilderIsForThisPlatform(const sinew_file_builder* builder);

bool EndFileToWriter(sinew_file_builder* builder, sinew_file_writer* writer);
bool EndFile(sinew_file_builder* builder, const char* fileName);

/// A flat image for this platform: no header, tables or compression, and pointers as offsets from its start.
bool EndFileRawToWriter(sinew_file_builder* builder, sinew_file_writer* writer);
bool EndFileRaw(sinew_file_builder* builder, const char* fileName);

void AbortFile(sinew_file_builder* builder);

}  // namespace sinew
