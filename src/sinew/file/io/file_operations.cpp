#include "sinew/file/io/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "sinew/core/memory.h"
#include "sinew/core/strings.h"

namespace sinew {

bool DeleteFileByName(const char* fileName) {
    return std::remove(fileName) == 0;
}

bool FileExists(const char* fileName) {
    std::error_code error;
    return std::filesystem::exists(fileName, error);
}

uint32_t GetFileSizeByName(const char* fileName) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(fileName, error);
    if (!error && size <= UINT32_MAX) return static_cast<uint32_t>(size);
    LogError(LogOrigin::FileReading, error ? "Unable to get file size for %s" : "File %s is too long (> 4 gigs)",
             fileName);
    return 0;
}

const char* GetTemporaryDirectory() {
    static constinit std::mutex mutex;
    static constinit char directory[260] = {};
    const std::scoped_lock lock(mutex);
    if (directory[0] == '\0') {
        std::error_code error;
        CopyStringMaxLength(directory, sizeof directory,
                            std::filesystem::temp_directory_path(error).generic_string().c_str());
    }
    return directory;
}

bool AppendLineToFile(const char* fileName, const char* line) {
    if (!RequireNotNull(fileName, LogOrigin::FileOperation, "Filename") ||
        !RequireNotNull(line, LogOrigin::FileOperation, "String")) {
        return false;
    }
    const OwnedWriter writer(NewFileWriter(fileName, false));
    if (!writer) return false;
    SeekWriterFromEnd(writer.get(), 0);
    return WriteBytes(writer.get(), StringLength(line), line) && WriteBytes(writer.get(), 1, "\n");
}

bool CopyReaderToWriter(sinew_file_writer* writer, sinew_file_reader* reader, int32_t* bytesCopied) {
    if (bytesCopied) *bytesCopied = 0;
    const Owned<uint8_t[]> buffer(AllocateArray<uint8_t>(kFileBufferSize));
    if (!buffer) return false;
    int32_t position = 0;
    while (const int32_t count = reader->ReadAtMost(reader, position, kFileBufferSize, buffer.get())) {
        if (!WriteBytes(writer, count, buffer.get())) return false;
        position += count;
        if (bytesCopied) *bytesCopied = position;
    }
    return true;
}

bool CopyFileToWriter(sinew_file_writer* writer, const char* fileName, int32_t* bytesCopied) {
    if (bytesCopied) *bytesCopied = 0;
    if (!RequireNotNull(fileName, LogOrigin::FileOperation, "FileName")) return false;
    const OwnedReader reader(GetDefaultFileReaderOpenCallback()(fileName));
    return reader && CopyReaderToWriter(writer, reader.get(), bytesCopied);
}

void Win32ReportLastError(bool isError, const char* functionName, SourceLocation where) {
    const int code = errno;
    if (code == 0) return;
    const std::string text = std::generic_category().message(code);
    SinewLog(isError ? LogType::Error : LogType::Warning, LogOrigin::Win32Subsystem,
             "%s failed with error \"%s\" at %s(%d)", functionName, text.empty() ? "unknown win32 error" : text.c_str(),
             where.file_name(), where.line());
}

bool RequireFitsInt32(int64_t value, LogOrigin origin, const char* name, const char* destinationName,
                      SourceLocation where) {
    if (value <= INT32_MAX) return true;
    LogError(origin, {"%s %I64d is out of range for int%d %s", where}, name, value, 32, destinationName);
    return false;
}

}  // namespace sinew
