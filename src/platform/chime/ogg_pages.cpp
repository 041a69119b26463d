#include "platform/chime/ogg_pages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "platform/chime/decoder.h"
#include "platform/chime/vorbis_headers.h"

namespace platform::chime {
namespace {

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kChecksumAt = 22;
constexpr std::uint8_t kContinued = 1;
constexpr std::uint8_t kFirst = 2;
constexpr std::uint8_t kLast = 4;
/// A lacing value below this ends its packet.
constexpr std::uint8_t kFullSegment = 255;

/// What is known of one logical stream of the current group.
struct Stream {
    std::uint32_t serial = 0;
    bool ended = false;
    bool packetOpen = false;
    /// Its first packet is a Vorbis identification header; decided when that packet is whole.
    bool isVorbis = false;
    /// The header packets gathered so far; the first one also for a stream not known to be Vorbis yet.
    std::vector<std::vector<std::uint8_t>> headers;
    std::vector<std::uint8_t> partial;

    bool WantsPackets() const { return headers.empty() || (isVorbis && headers.size() < 3); }

    void TakePacketPart(std::span<const std::uint8_t> bytes, bool ends) {
        if (!WantsPackets()) return;
        partial.insert(partial.end(), bytes.begin(), bytes.end());
        if (!ends) return;
        if (headers.empty()) {
            static constexpr std::uint8_t kIdentification[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
            isVorbis = partial.size() >= sizeof kIdentification &&
                       std::equal(std::begin(kIdentification), std::end(kIdentification), partial.begin());
        }
        headers.push_back(std::move(partial));
        partial.clear();
    }
};

/// A group of streams is sound when it has a Vorbis stream and each of its Vorbis streams has sound headers.
bool GroupIsSound(const std::vector<Stream>& group) {
    bool anyVorbis = false;
    for (const Stream& stream : group) {
        if (!stream.isVorbis) continue;
        anyVorbis = true;
        if (stream.headers.size() < 3 ||
            !VorbisHeadersAreSound(stream.headers[0], stream.headers[1], stream.headers[2]))
            return false;
    }
    return anyVorbis;
}

}  // namespace

std::uint32_t OggPageChecksum(std::span<const std::uint8_t> page) {
    // CRC-32 with the polynomial 0x04C11DB7, most significant bit first, starting from 0 and not inverted.
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            std::uint32_t value = byte << 24;
            for (int bit = 0; bit < 8; ++bit) value = value & 0x80000000u ? value << 1 ^ 0x04C11DB7u : value << 1;
            entries[byte] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : page) crc = crc << 8 ^ table[(crc >> 24 ^ byte) & 0xFF];
    return crc;
}

bool OggVorbisFileIsSound(Reader& reader) {
    const std::uint64_t size = reader.Size();
    std::vector<std::uint8_t> page;
    std::set<std::uint32_t> serials;
    std::vector<Stream> group;
    bool groupHasBegun = false;  // past its first pages, which are all marked first

    for (std::uint64_t at = 0; at < size;) {
        page.resize(kHeaderSize);
        if (reader.ReadAt(at, page) != kHeaderSize) return false;
        const std::uint8_t flags = page[5];
        if (std::memcmp(page.data(), "OggS", 4) != 0 || page[4] != 0 || (flags & ~(kContinued | kFirst | kLast)) != 0)
            return false;
        const std::size_t segments = page[kHeaderSize - 1];
        page.resize(kHeaderSize + segments);
        if (reader.ReadAt(at + kHeaderSize, {page.data() + kHeaderSize, segments}) != segments) return false;
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i) bodySize += page[kHeaderSize + i];
        const std::size_t bodyAt = kHeaderSize + segments;
        page.resize(bodyAt + bodySize);
        if (reader.ReadAt(at + bodyAt, {page.data() + bodyAt, bodySize}) != bodySize) return false;

        const std::uint32_t checksum = LittleEndian(page.data() + kChecksumAt, 4);
        std::fill_n(page.begin() + kChecksumAt, 4, 0);
        if (OggPageChecksum(page) != checksum) return false;

        const std::uint32_t serial = LittleEndian(page.data() + 14, 4);
        if (flags & kFirst) {
            if ((flags & kContinued) || !serials.insert(serial).second) return false;
            if (groupHasBegun) {
                if (!std::all_of(group.begin(), group.end(), [](const Stream& s) { return s.ended; }) ||
                    !GroupIsSound(group))
                    return false;
                group.clear();
                groupHasBegun = false;
            }
            group.push_back({.serial = serial});
        } else {
            groupHasBegun = true;
        }
        const auto stream =
            std::find_if(group.begin(), group.end(), [&](const Stream& s) { return s.serial == serial; });
        if (stream == group.end() || stream->ended || ((flags & kContinued) != 0) != stream->packetOpen) return false;

        std::size_t partAt = bodyAt;
        for (std::size_t i = 0; i < segments; ++i) {
            const std::uint8_t lacing = page[kHeaderSize + i];
            stream->TakePacketPart({page.data() + partAt, lacing}, lacing < kFullSegment);
            stream->packetOpen = lacing == kFullSegment;
            partAt += lacing;
        }
        if (flags & kLast) {
            // A stream cannot end inside a packet.
            if (stream->packetOpen) return false;
            stream->ended = true;
        }
        at += page.size();
    }
    return !group.empty() && GroupIsSound(group);
}

}  // namespace platform::chime
