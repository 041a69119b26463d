#include <algorithm>
#include <utility>

#include "sinew/core/memory.h"
#include "sinew/core/memory_ops.h"
#include "sinew/file/io/file_writer.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileWriting;

struct MemoryWriter : sinew_file_writer {
    Owned<uint8_t[]> buffer;
    size_t capacity;
    int32_t blockSize;
    int32_t position;
    int32_t end;
    bool stolen;

    bool Reserve(int64_t size) {
        if (size <= static_cast<int64_t>(capacity)) return true;
        // Growing by at least a half keeps the copying linear when the blocks are small.
        const size_t newCapacity = AlignUp(std::max<size_t>(size, capacity + capacity / 2), blockSize);
        Owned<uint8_t[]> larger(size <= INT32_MAX ? AllocateArray<uint8_t>(newCapacity) : nullptr);
        if (!larger) {
            LogError(kOrigin, "Unable to grow memory stream to requested size [r: %d curr: %d]",
                     static_cast<int32_t>(size), static_cast<int32_t>(capacity));
            return false;
        }
        std::copy_n(buffer.get(), end, larger.get());
        buffer = std::move(larger);
        capacity = newCapacity;
        return true;
    }
};

MemoryWriter& Self(sinew_file_writer* writer) {
    return *static_cast<MemoryWriter*>(writer);
}

void DeleteMemory(sinew_file_writer* writer) {
    Delete(&Self(writer));
}

int32_t SeekMemory(sinew_file_writer* writer, int32_t offset, SeekMode mode) {
    MemoryWriter& self = Self(writer);
    int64_t target = offset;
    switch (mode) {
    case SeekMode::FromStart: break;
    case SeekMode::FromEnd: target = self.end - target; break;
    case SeekMode::FromCurrent: target += self.position; break;
    default: return 0;
    }
    if (target < 0) {
        LogError(kOrigin, "Attempting to seek before beginning of a memory stream [r: %d]",
                 static_cast<int32_t>(target));
        return 0;
    }
    if (!self.Reserve(target)) return 0;
    self.position = static_cast<int32_t>(target);
    if (self.position > self.end) {
        std::fill_n(&self.buffer[self.end], self.position - self.end, 0);
        self.end = self.position;
    }
    return self.position;
}

bool WriteMemory(sinew_file_writer* writer, int32_t count, const void* bytes) {
    MemoryWriter& self = Self(writer);
    if (count <= 0) return count == 0;
    AccumulateWriterCRC(writer, count, bytes);
    if (!self.Reserve(int64_t{self.position} + count)) return false;
    std::memcpy(&self.buffer[self.position], bytes, count);
    self.position += count;
    self.end = std::max(self.end, self.position);
    return true;
}

}  // namespace

sinew_file_writer* NewMemoryFileWriter(int32_t blockSize) {
    if (!Require(blockSize > 0, kOrigin, "BlockSize > 0")) return nullptr;
    auto* writer = New<MemoryWriter>();
    if (!writer) {
        LogError(kOrigin, "Unable to allocate a memory writer...");
        return nullptr;
    }
    InitializeFileWriter(DeleteMemory, SeekMemory, WriteMemory, BeginWriterCRC, EndWriterCRC, *writer);
    writer->blockSize = blockSize;
    return writer;
}

bool StealMemoryWriterBuffer(sinew_file_writer* writer, uint8_t** buffer, int32_t* size) {
    if (!RequireNotNull(buffer, kOrigin, "BufferPtr") || !RequireNotNull(size, kOrigin, "BufferSize")) return false;
    MemoryWriter& self = Self(writer);
    *buffer = nullptr;
    *size = 0;
    if (std::exchange(self.stolen, true)) return false;

    *buffer = self.buffer.release();
    *size = std::exchange(self.end, 0);
    self.capacity = 0;
    self.position = 0;
    return true;
}

void FreeMemoryWriterBuffer(uint8_t* buffer) {
    FreeMemoryBlock(buffer);
}

}  // namespace sinew
