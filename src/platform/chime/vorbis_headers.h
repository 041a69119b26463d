#pragma once

#include <cstdint>
#include <span>

namespace platform::chime {

/// Reads the three header packets of a Vorbis stream (identification, comments, setup) field by field and says
/// whether a decoder can be built from them. The decoding library takes in a setup whose codeword lengths do not make
/// a prefix code, then fails to build its decoder from it, yet a seek goes on to decode with the books it never
/// built and divides by zero. So a stream is read here before the library sees it, and refused when any field is out
/// of range, any book, floor, residue, mapping or mode refers to one that is not there, a codebook's lengths leave a
/// gap or overfill the code, or a packet ends early. Nothing is allocated per codebook entry, however many a hostile
/// book claims.
bool VorbisHeadersAreSound(std::span<const std::uint8_t> identification, std::span<const std::uint8_t> comments,
                           std::span<const std::uint8_t> setup);

}  // namespace platform::chime
