#pragma once

/// The library writes files only through a writer: five callbacks at the start of a record that an implementation
/// extends with fields of its own. Whoever opens a writer deletes it; `OwnedWriter` does that.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sinew {

enum class SeekMode : int32_t {
    FromStart,
    FromEnd,  // A memory writer counts the offset backwards, a disk writer forwards.
    FromCurrent,
};

struct sinew_file_writer {
    using DeleteCallback = void (*)(sinew_file_writer* writer);
    /// Gives the new position.
    using SeekCallback = int32_t (*)(sinew_file_writer* writer, int32_t offset, SeekMode mode);
    /// True when every byte was written.
    using WriteCallback = bool (*)(sinew_file_writer* writer, int32_t count, const void* bytes);
    using BeginCRCCallback = void (*)(sinew_file_writer* writer);
    /// Gives the CRC-32 of everything written since the beginning.
    using EndCRCCallback = uint32_t (*)(sinew_file_writer* writer);

    DeleteCallback Delete;  // Also frees the record.
    SeekCallback Seek;
    WriteCallback Write;
    BeginCRCCallback BeginCRC;
    EndCRCCallback EndCRC;
    bool CRCing;
    uint32_t CRC;
};

bool InitializeFileWriter(sinew_file_writer::DeleteCallback deleteWriter, sinew_file_writer::SeekCallback seek,
                          sinew_file_writer::WriteCallback write, sinew_file_writer::BeginCRCCallback beginCRC,
                          sinew_file_writer::EndCRCCallback endCRC, sinew_file_writer& writer);

/// The running CRC, for implementations: two callbacks, and the step that a write callback takes first.
void BeginWriterCRC(sinew_file_writer* writer);
uint32_t EndWriterCRC(sinew_file_writer* writer);
void AccumulateWriterCRC(sinew_file_writer* writer, int32_t count, const void* bytes);

/// Null is ignored.
inline void DeleteFileWriter(sinew_file_writer* writer) {
    if (writer) writer->Delete(writer);
}

struct WriterDeleter {
    void operator()(sinew_file_writer* writer) const { DeleteFileWriter(writer); }
};

using OwnedWriter = std::unique_ptr<sinew_file_writer, WriterDeleter>;

/// Opens every file that is written by name. Set it at start-up: it is not guarded.
using sinew_open_file_writer_callback = sinew_file_writer* (*)(const char* fileName, bool eraseExisting);
sinew_open_file_writer_callback GetDefaultFileWriterOpenCallback();
void SetDefaultFileWriterOpenCallback(sinew_open_file_writer_callback callback);

/// Opens through the callback.
sinew_file_writer* NewFileWriter(const char* fileName, bool eraseExisting);

/// Writes to disk, creating the file when it is missing, and is where the callback starts.
sinew_file_writer* CreatePlatformFileWriter(const char* fileName, bool eraseExisting);

/// Writes to a buffer whose capacity is a multiple of the block size.
sinew_file_writer* NewMemoryFileWriter(int32_t blockSize);

/// Hands a memory writer's buffer to the caller, once; free it with FreeMemoryWriterBuffer.
bool StealMemoryWriterBuffer(sinew_file_writer* writer, uint8_t** buffer, int32_t* size);
void FreeMemoryWriterBuffer(uint8_t* buffer);

bool WriteBytes(sinew_file_writer* writer, size_t count, const void* bytes);
bool WriteZeros(sinew_file_writer* writer, size_t count);

inline int32_t SeekWriterFromStart(sinew_file_writer* writer, int32_t offset) {
    return writer->Seek(writer, offset, SeekMode::FromStart);
}

inline int32_t SeekWriterFromEnd(sinew_file_writer* writer, int32_t offset) {
    return writer->Seek(writer, offset, SeekMode::FromEnd);
}

inline int32_t SeekWriterFromCurrentPosition(sinew_file_writer* writer, int32_t offset) {
    return writer->Seek(writer, offset, SeekMode::FromCurrent);
}

inline int32_t GetWriterPosition(sinew_file_writer* writer) {
    return SeekWriterFromCurrentPosition(writer, 0);
}

/// Bytes from the position to the next multiple of four.
constexpr int32_t GetWriterPadding(int32_t position) {
    return -position & 3;
}

/// Pads with zeros to a multiple of four, and gives their number.
int32_t AlignWriter(sinew_file_writer* writer);

/// False when the alignment is not a power of two or the zeros cannot be written.
bool AlignWriterTo(sinew_file_writer* writer, uint32_t alignment);

}  // namespace sinew
