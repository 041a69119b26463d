#pragma once

/// The library reads files only through a reader: three callbacks at the start of a record that an implementation
/// extends with fields of its own. Whoever opens a reader closes it; `OwnedReader` does that.

#include <cstdint>
#include <memory>

namespace sinew {

struct sinew_file_reader {
    using CloseCallback = void (*)(sinew_file_reader* reader);
    /// Gives the bytes read: 0 at the end or on failure.
    using ReadAtMostCallback = int32_t (*)(sinew_file_reader* reader, int32_t position, int32_t count, void* buffer);
    /// May always fail: loading only asks so as to refuse a size stated in the file that is larger than the file.
    using GetSizeCallback = bool (*)(sinew_file_reader* reader, int32_t* size);

    CloseCallback Close;  // Also frees the record.
    ReadAtMostCallback ReadAtMost;
    GetSizeCallback GetSize;
};

bool InitializeFileReader(sinew_file_reader::CloseCallback close, sinew_file_reader::ReadAtMostCallback readAtMost,
                          sinew_file_reader::GetSizeCallback getSize, sinew_file_reader& reader);

/// Null is ignored.
inline void CloseFileReader(sinew_file_reader* reader) {
    if (reader) reader->Close(reader);
}

struct ReaderCloser {
    void operator()(sinew_file_reader* reader) const { CloseFileReader(reader); }
};

using OwnedReader = std::unique_ptr<sinew_file_reader, ReaderCloser>;

/// Opens every file that is read by name. Set it at start-up: it is not guarded.
using sinew_open_file_reader_callback = sinew_file_reader* (*)(const char* fileName);
sinew_open_file_reader_callback GetDefaultFileReaderOpenCallback();
void SetDefaultFileReaderOpenCallback(sinew_open_file_reader_callback callback);

/// Reads from disk, and is where the callback starts. Null, without a message, when the file cannot be opened.
sinew_file_reader* CreatePlatformFileReader(const char* fileName);

/// The memory is borrowed.
sinew_file_reader* CreateMemoryFileReader(int32_t memorySize, const void* memory);

/// False only when the reader knows its size, and that leaves fewer than `count` bytes from `position`: checked before
/// allocating for a size that a file states.
bool MayHold(sinew_file_reader* reader, uint64_t position, uint64_t count);

/// False unless every byte arrives. Takes positions and sizes as a file may state them, however absurd.
bool ReadExactly(sinew_file_reader* reader, uint64_t position, uint64_t count, void* buffer);

}  // namespace sinew
