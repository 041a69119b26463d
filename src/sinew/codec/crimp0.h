#pragma once

#include <cstdint>

/// Crimp0, the obsolete section format: it can be read but no longer written. A damaged stream gives false and a
/// partly filled output; nothing outside the two buffers is touched.
namespace sinew {

/// Three parts, ending where the output reaches `stop0`, `stop1` and `stop2`.
bool Crimp0Decompress(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t stop0, int32_t stop1,
                      int32_t stop2, void* output);

/// A single part.
bool Crimp0Decompress1(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t expandedSize,
                       void* output);

}  // namespace sinew
