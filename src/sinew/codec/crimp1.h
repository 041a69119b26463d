#pragma once

/// Crimp1, the compressed section format. Data is given in contexts, each with statistics of its own, because floats,
/// indices and text have little in common. A damaged stream gives false and a partly filled output; nothing outside
/// the two buffers is touched.

#include <cstdint>

namespace sinew {

struct sinew_crimp1_state;

/// The spare bytes that callers keep behind their buffers. This coder happens to need none.
constexpr int32_t GetCrimp1CompressBufferPaddingSize() {
    return 8;
}

constexpr int32_t GetCrimp1DecompressBufferPaddingSize() {
    return 4;
}

sinew_crimp1_state* BeginCrimp1Compression(int32_t expandedSize, int32_t contextCount);

/// False when every context has been given already.
bool Crimp1CompressContext(sinew_crimp1_state* compressor, int32_t size, const void* data);

/// Gives the compressed size. The buffer lives until the compressor is freed.
int32_t EndCrimp1Compression(sinew_crimp1_state* compressor, const void*& buffer, bool isByteReversed);
void FreeCrimp1Compressor(sinew_crimp1_state* compressor);

/// Three contexts, ending where the output reaches `stop0`, `stop1` and `stop2`.
bool Crimp1Decompress(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t stop0, int32_t stop1,
                      int32_t stop2, void* output);

/// A single context.
bool Crimp1DecompressChunk(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t expandedSize,
                           void* output);

}  // namespace sinew
