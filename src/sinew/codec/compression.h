#pragma once

/// Chooses the decoder for a section's stored bytes. Compressing is in file/write/file_compressor.h.

#include <cstdint>

namespace sinew {

enum sinew_compression_type : uint32_t {
    NoCompression,
    Crimp0Compression,  // Obsolete: read only.
    Crimp1Compression,
};

/// The spare bytes to keep behind a buffer of compressed data.
constexpr int32_t GetCompressedBytesPaddingSize(sinew_compression_type type) {
    return type == Crimp0Compression || type == Crimp1Compression ? 4 : 0;
}

/// Logs an error and gives false for a number that names no type.
bool RequireKnownCompression(sinew_compression_type type);

/// A whole section, in its three parts. False for an unknown type and for damaged or missing data.
bool DecompressData(sinew_compression_type type, bool isByteReversed, int32_t compressedSize, const void* compressed,
                    int32_t first16Bit, int32_t first8Bit, int32_t expandedSize, void* output);

/// The same for data that was compressed as one context.
bool DecompressDataChunk(sinew_compression_type type, bool isByteReversed, int32_t compressedSize,
                         const void* compressed, int32_t expandedSize, void* output);

}  // namespace sinew
