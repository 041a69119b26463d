#include "sinew/file/write/file_compressor.h"

#include "sinew/codec/crimp1.h"
#include "sinew/core/memory.h"
#include "sinew/file/io/file_operations.h"

namespace sinew {

struct sinew_file_compressor {
    sinew_file_writer* writer;
    bool isByteReversed;
    uint32_t bytesWritten;
    sinew_crimp1_state* crimp1;  // Null when the data is stored as it is.

    ~sinew_file_compressor() { FreeCrimp1Compressor(crimp1); }

    bool Write(int32_t size, const void* data) {
        bytesWritten += size;
        return WriteBytes(writer, size, data);
    }
};

sinew_file_compressor* BeginFileCompression(int32_t expandedSize, int32_t contextCount, sinew_compression_type type,
                                            bool isByteReversed, sinew_file_writer* writer) {
    if (!RequireKnownCompression(type) || type == Crimp0Compression) return nullptr;
    Owned<sinew_file_compressor> compressor(New<sinew_file_compressor>());
    if (!compressor) return nullptr;
    compressor->writer = writer;
    compressor->isByteReversed = isByteReversed;
    if (type == Crimp1Compression) {
        compressor->crimp1 = BeginCrimp1Compression(expandedSize, contextCount);
        if (!compressor->crimp1) return nullptr;
    }
    return compressor.release();
}

bool CompressContentsOfMemory(sinew_file_compressor* compressor, int32_t size, const void* data) {
    return compressor->crimp1 ? Crimp1CompressContext(compressor->crimp1, size, data) : compressor->Write(size, data);
}

bool CompressContentsOfReader(sinew_file_compressor* compressor, int32_t size, sinew_file_reader* reader) {
    if (!compressor->crimp1) {
        int32_t copied;
        const bool ok = CopyReaderToWriter(compressor->writer, reader, &copied);
        compressor->bytesWritten += copied;
        return ok;
    }
    const Owned<uint8_t[]> data(AllocateArray<uint8_t>(size));
    return data && ReadExactly(reader, 0, size, data.get()) && CompressContentsOfMemory(compressor, size, data.get());
}

bool CompressContentsOfFile(sinew_file_compressor* compressor, int32_t size, const char* fileName) {
    const OwnedReader reader(GetDefaultFileReaderOpenCallback()(fileName));
    return reader && CompressContentsOfReader(compressor, size, reader.get());
}

bool EndFileCompression(sinew_file_compressor* compressor, uint32_t& compressedSize) {
    const Owned<sinew_file_compressor> owner(compressor);
    bool ok = true;
    if (compressor->crimp1) {
        const void* buffer;
        const int32_t size = EndCrimp1Compression(compressor->crimp1, buffer, compressor->isByteReversed);
        ok = compressor->Write(size, buffer);
    }
    compressedSize = compressor->bytesWritten;
    return ok;
}

}  // namespace sinew
