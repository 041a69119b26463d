#pragma once

#include <cstdint>
#include <span>

#include "platform/chime/reader.h"

namespace platform::chime {

/// The checksum of an Ogg page, taken with the page's own checksum field set to zero.
std::uint32_t OggPageChecksum(std::span<const std::uint8_t> page);

/// Walks every page of an Ogg file before the decoding library is given it, and says whether the library may be.
/// The file must be whole pages with good checksums from its first byte to its last, so that the library, which
/// skips a damaged page and looks for the next page inside it, finds the pages seen here and no others. Its logical
/// streams must begin and end in order: a chained file is one group of streams after another, each begun only once
/// all streams of the group before have ended, and no serial number is used twice. Each group needs a Vorbis stream,
/// and every Vorbis stream's three headers must pass `VorbisHeadersAreSound`. A last page without the end mark
/// is allowed, as a recording cut short between pages still plays.
///
/// Reads the whole file once, a page at a time.
bool OggVorbisFileIsSound(Reader& reader);

}  // namespace platform::chime
