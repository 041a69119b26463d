#pragma once

/// Stores or compresses data on its way into a writer, which is borrowed. Each `CompressContentsOf` call adds one
/// context; `EndFileCompression` frees the compressor whatever happens.

#include "sinew/codec/compression.h"
#include "sinew/file/io/file_reader.h"
#include "sinew/file/io/file_writer.h"

namespace sinew {

struct sinew_file_compressor;

/// Null for Crimp0, which has no compressor, and for an unknown type.
sinew_file_compressor* BeginFileCompression(int32_t expandedSize, int32_t contextCount, sinew_compression_type type,
                                            bool isByteReversed, sinew_file_writer* writer);

bool CompressContentsOfMemory(sinew_file_compressor* compressor, int32_t size, const void* data);
bool CompressContentsOfReader(sinew_file_compressor* compressor, int32_t size, sinew_file_reader* reader);
bool CompressContentsOfFile(sinew_file_compressor* compressor, int32_t size, const char* fileName);

bool EndFileCompression(sinew_file_compressor* compressor, uint32_t& compressedSize);

}  // namespace sinew
