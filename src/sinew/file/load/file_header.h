#pragma once

#include "sinew/core/memory.h"
#include "sinew/file/file.h"

namespace sinew {

/// Reads the header and the section table behind it into one block, in this platform's byte order. Sizes, parts,
/// alignments and the root references have been checked against each other; null when they disagree. The magic block
/// is given as read, except that a legacy or reversed value becomes the current one for the same platform.
Owned<FileHeader> ReadFileHeader(sinew_file_reader* reader, int32_t fileOffset, FileMagicValue& magic);

/// A file with its header and no sections yet; section_loading.h has the steps from there.
sinew_file* ReadPartialFileFromReader(sinew_file_reader* reader);

/// Opens through the open callback, and logs a failure.
OwnedReader OpenFileForLoading(const char* fileName);

/// What the file was written for.
PlatformProperties GetSourcePlatform(const sinew_file* file);

/// Whether the reference names a section, and that section has `size` bytes from there on.
bool SectionHolds(const FileHeader& header, SectionReference start, uint64_t size);

}  // namespace sinew
