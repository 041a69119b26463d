#include "sinew/file/io/file_writer.h"

#include <algorithm>
#include <bit>

#include "sinew/core/crc32.h"
#include "sinew/core/log.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileWriting;

sinew_open_file_writer_callback openWriter = CreatePlatformFileWriter;

}  // namespace

bool InitializeFileWriter(sinew_file_writer::DeleteCallback deleteWriter, sinew_file_writer::SeekCallback seek,
                          sinew_file_writer::WriteCallback write, sinew_file_writer::BeginCRCCallback beginCRC,
                          sinew_file_writer::EndCRCCallback endCRC, sinew_file_writer& writer) {
    if (!RequireNotNull(reinterpret_cast<void*>(deleteWriter), kOrigin, "DeleteFileWriterCallback") ||
        !RequireNotNull(reinterpret_cast<void*>(seek), kOrigin, "SeekWriterCallback") ||
        !RequireNotNull(reinterpret_cast<void*>(write), kOrigin, "WriteCallback") ||
        !RequireNotNull(reinterpret_cast<void*>(beginCRC), kOrigin, "BeginCRCCallback") ||
        !RequireNotNull(reinterpret_cast<void*>(endCRC), kOrigin, "EndCRCCallback")) {
        return false;
    }
    writer = {deleteWriter, seek, write, beginCRC, endCRC, false, 0};
    return true;
}

void BeginWriterCRC(sinew_file_writer* writer) {
    writer->CRCing = true;
    BeginCRC32(writer->CRC);
}

uint32_t EndWriterCRC(sinew_file_writer* writer) {
    writer->CRCing = false;
    EndCRC32(writer->CRC);
    return writer->CRC;
}

void AccumulateWriterCRC(sinew_file_writer* writer, int32_t count, const void* bytes) {
    if (writer->CRCing) AccumulateCRC32(writer->CRC, count, bytes);
}

sinew_open_file_writer_callback GetDefaultFileWriterOpenCallback() {
    return openWriter;
}

void SetDefaultFileWriterOpenCallback(sinew_open_file_writer_callback callback) {
    openWriter = callback;
}

sinew_file_writer* NewFileWriter(const char* fileName, bool eraseExisting) {
    return openWriter(fileName, eraseExisting);
}

bool WriteBytes(sinew_file_writer* writer, size_t count, const void* bytes) {
    return count == 0 || (count <= INT32_MAX && writer->Write(writer, static_cast<int32_t>(count), bytes));
}

bool WriteZeros(sinew_file_writer* writer, size_t count) {
    constexpr uint8_t kZeros[128] = {};
    for (size_t done = 0; done < count; done += sizeof kZeros) {
        if (!WriteBytes(writer, std::min(count - done, sizeof kZeros), kZeros)) return false;
    }
    return true;
}

int32_t AlignWriter(sinew_file_writer* writer) {
    const int32_t padding = GetWriterPadding(GetWriterPosition(writer));
    return WriteZeros(writer, padding) ? padding : 0;
}

bool AlignWriterTo(sinew_file_writer* writer, uint32_t alignment) {
    return Require(std::has_single_bit(alignment), kOrigin, "(Alignment & (Alignment - 1)) == 0") &&
           WriteZeros(writer, -static_cast<uint32_t>(GetWriterPosition(writer)) & (alignment - 1));
}

}  // namespace sinew
