#include "sinew/file/io/file_reader.h"

#include <algorithm>

#include "sinew/core/memory.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

sinew_open_file_reader_callback openReader = CreatePlatformFileReader;

struct MemoryReader : sinew_file_reader {
    int32_t size;
    const void* memory;
};

void CloseMemory(sinew_file_reader* reader) {
    Delete(static_cast<MemoryReader*>(reader));
}

int32_t ReadMemory(sinew_file_reader* reader, int32_t position, int32_t count, void* buffer) {
    const auto& self = *static_cast<MemoryReader*>(reader);
    if (!RequireRange(position, 0, self.size, kOrigin, "FilePosition")) return 0;
    count = std::clamp(count, 0, self.size - position);
    if (count > 0) std::memcpy(buffer, OffsetBytes(self.memory, position), count);
    return count;
}

bool GetMemorySize(sinew_file_reader* reader, int32_t* size) {
    if (!RequireNotNull(size, kOrigin, "SizeVar")) return false;
    *size = static_cast<MemoryReader*>(reader)->size;
    return true;
}

}  // namespace

bool InitializeFileReader(sinew_file_reader::CloseCallback close, sinew_file_reader::ReadAtMostCallback readAtMost,
                          sinew_file_reader::GetSizeCallback getSize, sinew_file_reader& reader) {
    if (!RequireNotNull(reinterpret_cast<void*>(close), kOrigin, "CloseFileReaderCallback") ||
        !RequireNotNull(reinterpret_cast<void*>(readAtMost), kOrigin, "ReadAtMostCallback") ||
        !RequireNotNull(reinterpret_cast<void*>(getSize), kOrigin, "GetReaderSizeCallback")) {
        return false;
    }
    reader = {close, readAtMost, getSize};
    return true;
}

sinew_open_file_reader_callback GetDefaultFileReaderOpenCallback() {
    return openReader;
}

void SetDefaultFileReaderOpenCallback(sinew_open_file_reader_callback callback) {
    openReader = callback;
}

sinew_file_reader* CreateMemoryFileReader(int32_t memorySize, const void* memory) {
    if (!Require(memorySize >= 0, kOrigin, "MemorySize >= 0") ||
        !Require(memory || memorySize == 0, kOrigin, "Memory != 0 || MemorySize == 0")) {
        return nullptr;
    }
    auto* reader = New<MemoryReader>();
    if (reader) *reader = {{CloseMemory, ReadMemory, GetMemorySize}, memorySize, memory};
    return reader;
}

bool MayHold(sinew_file_reader* reader, uint64_t position, uint64_t count) {
    int32_t size = 0;
    if (!reader->GetSize(reader, &size)) return true;
    return position <= static_cast<uint64_t>(size) && count <= static_cast<uint64_t>(size) - position;
}

bool ReadExactly(sinew_file_reader* reader, uint64_t position, uint64_t count, void* buffer) {
    if (count == 0) return true;
    if (count > INT32_MAX || position > INT32_MAX - count) return false;
    const auto wanted = static_cast<int32_t>(count);
    return reader->ReadAtMost(reader, static_cast<int32_t>(position), wanted, buffer) == wanted;
}

}  // namespace sinew
