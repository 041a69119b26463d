#pragma once

/// Makes one file out of another: compressed differently, for another platform, or as a raw image.

#include "sinew/file/file.h"
#include "sinew/file/io/file_writer.h"

namespace sinew {

/// A section of format f gets mapping[f], or keeps its format when the mapping is shorter. The source must be for this
/// platform, and may be the destination as well.
bool RecompressFile(const char* sourceName, const char* destinationName, int32_t mappingCount,
                    const sinew_compression_type* mapping);

/// The type tree is kept whatever the last argument says: the next conversion would need it.
bool PlatformConvertReaderToWriter(sinew_file_reader* reader, sinew_file_writer* writer,
                                   const FileMagicValue& destinationMagic, bool excludeTypeTree = false);

/// A raw image has no header: its pointers are offsets from its start, for RebasePointers.
bool ConvertFileInfoToRaw(const sinew_file_info* info, const char* destinationName);
bool ConvertFileToRaw(const char* sourceName, const char* destinationName);

}  // namespace sinew
