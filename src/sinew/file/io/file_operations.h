#pragma once

/// Operations on whole files. Those that read or write go through the open callbacks; the rest ask the disk itself.

#include "sinew/core/log.h"
#include "sinew/file/io/file_reader.h"
#include "sinew/file/io/file_writer.h"

namespace sinew {

/// How much is moved at a time when a file is streamed, and by how much a file in memory grows.
inline constexpr int32_t kFileBufferSize = 65536;

bool DeleteFileByName(const char* fileName);
bool FileExists(const char* fileName);

/// 0, after an error message, for a missing file or one of 4 GB or more.
uint32_t GetFileSizeByName(const char* fileName);

/// With forward slashes; empty when the system has none.
const char* GetTemporaryDirectory();

/// Creates the file when it is missing.
bool AppendLineToFile(const char* fileName, const char* line);

bool CopyReaderToWriter(sinew_file_writer* writer, sinew_file_reader* reader, int32_t* bytesCopied = nullptr);
bool CopyFileToWriter(sinew_file_writer* writer, const char* fileName, int32_t* bytesCopied = nullptr);

/// Logs the system's text for this thread's last error, if there was one.
void Win32ReportLastError(bool isError, const char* functionName, SourceLocation where = SourceLocation::current());

/// File positions have 32 bits. Like the checks in log.h, this gives true when all is well.
bool RequireFitsInt32(int64_t value, LogOrigin origin, const char* name, const char* destinationName,
                      SourceLocation where = SourceLocation::current());

}  // namespace sinew
