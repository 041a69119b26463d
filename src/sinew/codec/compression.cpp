#include "sinew/codec/compression.h"

#include "sinew/codec/crimp0.h"
#include "sinew/codec/crimp1.h"
#include "sinew/core/log.h"

namespace sinew {
namespace {

bool CopyStored(int32_t storedSize, const void* stored, int32_t expandedSize, void* output) {
    if (!RequireRange(expandedSize, 0, storedSize, LogOrigin::Compressor, "ExpandedSize")) return false;
    if (expandedSize > 0) std::memcpy(output, stored, expandedSize);
    return true;
}

}  // namespace

bool RequireKnownCompression(sinew_compression_type type) {
    if (type <= Crimp1Compression) return true;
    LogError(LogOrigin::Compressor, "Unrecognized compression type %d", type);
    return false;
}

bool DecompressData(sinew_compression_type type, bool isByteReversed, int32_t compressedSize, const void* compressed,
                    int32_t first16Bit, int32_t first8Bit, int32_t expandedSize, void* output) {
    if (!RequireKnownCompression(type)) return false;
    if (type == NoCompression) return CopyStored(compressedSize, compressed, expandedSize, output);
    const auto decompress = type == Crimp0Compression ? Crimp0Decompress : Crimp1Decompress;
    return decompress(isByteReversed, compressedSize, compressed, first16Bit, first8Bit, expandedSize, output);
}

bool DecompressDataChunk(sinew_compression_type type, bool isByteReversed, int32_t compressedSize,
                         const void* compressed, int32_t expandedSize, void* output) {
    if (!RequireKnownCompression(type)) return false;
    if (type == NoCompression) return CopyStored(compressedSize, compressed, expandedSize, output);
    const auto decompress = type == Crimp0Compression ? Crimp0Decompress1 : Crimp1DecompressChunk;
    return decompress(isByteReversed, compressedSize, compressed, expandedSize, output);
}

}  // namespace sinew
