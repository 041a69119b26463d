// The readers and writers that go to disk. Names are passed on untouched.

#include <cerrno>
#include <cstdio>

#include "sinew/core/memory.h"
#include "sinew/file/io/file_operations.h"

namespace sinew {
namespace {

template <class Interface>
struct DiskFile : Interface {
    std::FILE* file;

    static std::FILE* Of(Interface* record) { return static_cast<DiskFile*>(record)->file; }

    /// Takes the file over, also when it fails.
    static DiskFile* Adopt(std::FILE* file) {
        auto* record = New<DiskFile>();
        if (record) {
            record->file = file;
        } else {
            std::fclose(file);
        }
        return record;
    }

    static void CloseAndFree(Interface* record) {
        if (std::fclose(Of(record)) != 0) Win32ReportLastError(false, "CloseHandle");
        Delete(static_cast<DiskFile*>(record));
    }
};

using DiskReader = DiskFile<sinew_file_reader>;
using DiskWriter = DiskFile<sinew_file_writer>;

/// Gives the new position, or -1.
long Win32SetFilePointer(std::FILE* file, int32_t offset, int origin) {
    const long position = std::fseek(file, offset, origin) == 0 ? std::ftell(file) : -1;
    if (position < 0) Win32ReportLastError(false, "SetFilePointer");
    return position;
}

int32_t ReadDisk(sinew_file_reader* reader, int32_t position, int32_t count, void* buffer) {
    std::FILE* file = DiskReader::Of(reader);
    if (count <= 0 || Win32SetFilePointer(file, position, SEEK_SET) < 0) return 0;
    std::clearerr(file);
    const size_t read = std::fread(buffer, 1, count, file);
    if (std::ferror(file)) Win32ReportLastError(false, "ReadFile");
    return static_cast<int32_t>(read);
}

bool GetDiskSize(sinew_file_reader* reader, int32_t* size) {
    if (!RequireNotNull(size, LogOrigin::FileReading, "SizeVar")) return false;
    const int64_t end = Win32SetFilePointer(DiskReader::Of(reader), 0, SEEK_END);
    if (end < 0 || !RequireFitsInt32(end, LogOrigin::FileReading, "FileSize", "*SizeVar")) return false;
    *size = static_cast<int32_t>(end);
    return true;
}

int32_t SeekDisk(sinew_file_writer* writer, int32_t offset, SeekMode mode) {
    if (mode < SeekMode::FromStart || mode > SeekMode::FromCurrent) return 0;
    constexpr int kOrigins[] = {SEEK_SET, SEEK_END, SEEK_CUR};
    return static_cast<int32_t>(Win32SetFilePointer(DiskWriter::Of(writer), offset, kOrigins[static_cast<int>(mode)]));
}

bool WriteDisk(sinew_file_writer* writer, int32_t count, const void* bytes) {
    if (count <= 0) return count == 0;
    AccumulateWriterCRC(writer, count, bytes);
    // Flushed at once, because closing has no way to report a full disk.
    std::FILE* file = DiskWriter::Of(writer);
    if (std::fwrite(bytes, count, 1, file) == 1 && std::fflush(file) == 0) return true;
    Win32ReportLastError(false, "WriteFile");
    return false;
}

}  // namespace

sinew_file_reader* CreatePlatformFileReader(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    DiskReader* reader = file ? DiskReader::Adopt(file) : nullptr;
    if (reader) InitializeFileReader(DiskReader::CloseAndFree, ReadDisk, GetDiskSize, *reader);
    return reader;
}

sinew_file_writer* CreatePlatformFileWriter(const char* fileName, bool eraseExisting) {
    std::FILE* file = eraseExisting ? nullptr : std::fopen(fileName, "r+b");
    if (!file && (eraseExisting || errno == ENOENT)) file = std::fopen(fileName, "wb");
    if (!file) {
        Win32ReportLastError(false, "CreateFile");
        return nullptr;
    }
    DiskWriter* writer = DiskWriter::Adopt(file);
    if (writer)
        InitializeFileWriter(DiskWriter::CloseAndFree, SeekDisk, WriteDisk, BeginWriterCRC, EndWriterCRC, *writer);
    return writer;
}

}  // namespace sinew
