#include "platform/chime/vorbis_headers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform::chime {
namespace {

/// Reads a packet's fields, least significant bit first as the format packs them. Reading past the end yields zeros
/// and marks the packet short, so a caller may check once after a run of fields.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    /// At most 32 bits.
    std::uint32_t Read(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (at >= std::uint64_t{bytes.size()} * 8) {
                isShort = true;
                return 0;
            }
            value |= static_cast<std::uint32_t>(bytes[at >> 3] >> (at & 7) & 1) << i;
        }
        return value;
    }

    bool Flag() { return Read(1) != 0; }

    void Skip(std::uint64_t count) {
        const std::uint64_t left = std::uint64_t{bytes.size()} * 8 - at;
        if (count > left) isShort = true;
        at += std::min(count, left);
    }

    bool IsShort() const { return isShort; }

private:
    std::span<const std::uint8_t> bytes;
    std::uint64_t at = 0;
    bool isShort = false;
};

/// The number of bits that `value` needs: 0 for 0, 1 for 1, 3 for 7, 4 for 8.
int BitsOf(std::uint32_t value) {
    return std::bit_width(value);
}

/// What later parts of the setup need to know of a codebook.
struct Book {
    std::uint32_t dimensions = 0;
    std::uint32_t entries = 0;
    std::uint32_t usedEntries = 0;
    bool hasValues = false;
};

/// The largest whole number whose `dimensions`-th power is at most `entries`.
std::uint64_t LatticeSide(std::uint32_t entries, std::uint32_t dimensions) {
    const auto fits = [&](std::uint64_t side) {
        std::uint64_t power = 1;
        for (std::uint32_t i = 0; i < dimensions; ++i) {
            power *= side;
            if (power > entries) return false;
        }
        return true;
    };
    auto side = static_cast<std::uint64_t>(std::pow(static_cast<double>(entries), 1.0 / dimensions));
    while (side > 1 && !fits(side)) --side;
    while (fits(side + 1)) ++side;
    return side;
}

bool ReadCodebook(BitReader& bits, std::vector<Book>& books) {
    constexpr std::uint32_t kSync = 0x564342;
    if (bits.Read(24) != kSync) return false;
    Book book;
    book.dimensions = bits.Read(16);
    book.entries = bits.Read(24);
    // A book of no entries or no dimensions cannot decode anything. The cap keeps the table of dimensions times
    // entries values that a decoder builds below 2^24; real books have a few thousand.
    if (book.dimensions == 0 || book.entries == 0 || BitsOf(book.dimensions) + BitsOf(book.entries) > 24) return false;

    // The codeword lengths must make a whole prefix code: the sum over used entries of 2^-length is exactly 1, in
    // units of 2^-32. A book of a single used entry is the one exception the format allows.
    constexpr int kLongest = 32;
    std::uint64_t filled = 0;
    const auto use = [&](std::uint64_t count, std::uint32_t length) {
        book.usedEntries += static_cast<std::uint32_t>(count);
        filled += count << (kLongest - length);
    };
    if (!bits.Flag()) {
        const bool sparse = bits.Flag();
        for (std::uint32_t entry = 0; entry < book.entries && !bits.IsShort(); ++entry) {
            if (sparse && !bits.Flag()) continue;
            use(1, bits.Read(5) + 1);
        }
    } else {
        std::uint32_t length = bits.Read(5) + 1;
        for (std::uint32_t entry = 0; entry < book.entries; ++length) {
            if (length > kLongest) return false;
            const std::uint32_t count = bits.Read(BitsOf(book.entries - entry));
            if (bits.IsShort() || count > book.entries - entry) return false;
            use(count, length);
            entry += count;
        }
    }
    if (bits.IsShort() || (book.usedEntries > 1 && filled != std::uint64_t{1} << kLongest)) return false;

    const std::uint32_t lookup = bits.Read(4);
    if (lookup > 2) return false;
    if (lookup != 0) {
        bits.Skip(32 + 32);  // the least value and the step between values, as packed floats
        const std::uint32_t valueBits = bits.Read(4) + 1;
        bits.Skip(1);  // whether values add up along a vector
        // Of type 1 the values span a lattice shared by all entries, of type 2 each entry has its own.
        const std::uint64_t values =
            lookup == 1 ? LatticeSide(book.entries, book.dimensions) : std::uint64_t{book.entries} * book.dimensions;
        bits.Skip(values * valueBits);
        book.hasValues = true;
    }
    if (bits.IsShort()) return false;
    books.push_back(book);
    return true;
}

bool ReadFloor(BitReader& bits, std::size_t books) {
    const auto isBook = [&](std::uint32_t book) { return book < books; };
    switch (bits.Read(16)) {
    case 0: {
        bits.Skip(8 + 16 + 16 + 6 + 8);  // order, rate, frequency map size, amplitude bits and offset
        const std::uint32_t count = bits.Read(4) + 1;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!isBook(bits.Read(8))) return false;
        return true;
    }
    case 1: {
        std::array<std::uint32_t, 32> partitionClasses{};
        const std::uint32_t partitions = bits.Read(5);
        std::uint32_t classes = 0;
        for (std::uint32_t i = 0; i < partitions; ++i) {
            partitionClasses[i] = bits.Read(4);
            classes = std::max(classes, partitionClasses[i] + 1);
        }
        std::array<std::uint32_t, 16> classDimensions{};
        for (std::uint32_t i = 0; i < classes; ++i) {
            classDimensions[i] = bits.Read(3) + 1;
            const std::uint32_t subclasses = bits.Read(2);
            if (subclasses > 0 && !isBook(bits.Read(8))) return false;
            // Each subclass names a book, or none with 0.
            for (std::uint32_t j = 0; j < 1u << subclasses; ++j)
                if (const std::uint32_t book = bits.Read(8); book > 0 && !isBook(book - 1)) return false;
        }
        bits.Skip(2);  // the multiplier of the curve's heights
        const int rangeBits = static_cast<int>(bits.Read(4));
        // The curve's points: both ends, then those of each partition. They must be distinct, and no more than 65.
        constexpr std::size_t kMostPoints = 65;
        std::vector<std::uint32_t> points{0, 1u << rangeBits};
        for (std::uint32_t i = 0; i < partitions; ++i) {
            for (std::uint32_t j = 0; j < classDimensions[partitionClasses[i]]; ++j) {
                if (points.size() == kMostPoints) return false;
                points.push_back(bits.Read(rangeBits));
            }
        }
        std::sort(points.begin(), points.end());
        return std::adjacent_find(points.begin(), points.end()) == points.end();
    }
    default: return false;
    }
}

bool ReadResidue(BitReader& bits, const std::vector<Book>& books) {
    if (bits.Read(16) > 2) return false;
    bits.Skip(24 + 24 + 24);  // where the coded part begins and ends, and the size of a partition
    const std::uint32_t classifications = bits.Read(6) + 1;
    const std::uint32_t classBook = bits.Read(8);
    if (classBook >= books.size()) return false;
    // Each word of the classification book spells `dimensions` classifications, and every spelling must have an entry.
    const Book& classes = books[classBook];
    std::uint64_t spellings = 1;
    for (std::uint32_t i = 0; i < classes.dimensions; ++i) {
        spellings *= classifications;
        if (spellings > classes.entries) return false;
    }

    std::array<std::uint32_t, 64> cascades{};
    for (std::uint32_t i = 0; i < classifications; ++i) {
        const std::uint32_t low = bits.Read(3);
        cascades[i] = bits.Flag() ? bits.Read(5) << 3 | low : low;
    }
    // The books of the passes that decode values must hold values.
    for (std::uint32_t i = 0; i < classifications; ++i) {
        for (int pass = 0; pass < 8; ++pass) {
            if (!(cascades[i] >> pass & 1)) continue;
            const std::uint32_t book = bits.Read(8);
            if (book >= books.size() || !books[book].hasValues) return false;
        }
    }
    return true;
}

bool ReadMapping(BitReader& bits, std::uint32_t channels, std::uint32_t floors, std::uint32_t residues) {
    if (bits.Read(16) != 0) return false;
    const std::uint32_t submaps = bits.Flag() ? bits.Read(4) + 1 : 1;
    if (bits.Flag()) {
        const std::uint32_t steps = bits.Read(8) + 1;
        const int channelBits = BitsOf(channels - 1);
        for (std::uint32_t i = 0; i < steps; ++i) {
            const std::uint32_t magnitude = bits.Read(channelBits);
            const std::uint32_t angle = bits.Read(channelBits);
            if (magnitude == angle || magnitude >= channels || angle >= channels) return false;
        }
    }
    if (bits.Read(2) != 0) return false;  // reserved
    if (submaps > 1) {
        for (std::uint32_t i = 0; i < channels; ++i)
            if (bits.Read(4) >= submaps) return false;
    }
    for (std::uint32_t i = 0; i < submaps; ++i) {
        bits.Skip(8);  // unused
        if (bits.Read(8) >= floors || bits.Read(8) >= residues) return false;
    }
    return true;
}

bool ReadSetup(BitReader& bits, std::uint32_t channels) {
    std::vector<Book> books;
    const std::uint32_t bookCount = bits.Read(8) + 1;
    for (std::uint32_t i = 0; i < bookCount; ++i)
        if (!ReadCodebook(bits, books)) return false;

    // Time-domain transforms: placeholders that must all be 0.
    const std::uint32_t transforms = bits.Read(6) + 1;
    for (std::uint32_t i = 0; i < transforms; ++i)
        if (bits.Read(16) != 0) return false;

    const std::uint32_t floors = bits.Read(6) + 1;
    for (std::uint32_t i = 0; i < floors; ++i)
        if (!ReadFloor(bits, books.size()) || bits.IsShort()) return false;

    const std::uint32_t residues = bits.Read(6) + 1;
    for (std::uint32_t i = 0; i < residues; ++i)
        if (!ReadResidue(bits, books) || bits.IsShort()) return false;

    const std::uint32_t mappings = bits.Read(6) + 1;
    for (std::uint32_t i = 0; i < mappings; ++i)
        if (!ReadMapping(bits, channels, floors, residues) || bits.IsShort()) return false;

    const std::uint32_t modes = bits.Read(6) + 1;
    for (std::uint32_t i = 0; i < modes; ++i) {
        bits.Skip(1);  // long or short block
        const std::uint32_t window = bits.Read(16);
        const std::uint32_t transform = bits.Read(16);
        if (window != 0 || transform != 0 || bits.Read(8) >= mappings) return false;
    }
    return bits.Flag() && !bits.IsShort();
}

/// The packet type, then the word that every header packet carries.
bool ReadPacketType(BitReader& bits, std::uint32_t type) {
    if (bits.Read(8) != type) return false;
    for (const char letter : {'v', 'o', 'r', 'b', 'i', 's'})
        if (bits.Read(8) != static_cast<std::uint8_t>(letter)) return false;
    return true;
}

/// A string: its length in bytes, then the bytes.
void SkipString(BitReader& bits) {
    bits.Skip(std::uint64_t{bits.Read(32)} * 8);
}

}  // namespace

bool VorbisHeadersAreSound(std::span<const std::uint8_t> identification, std::span<const std::uint8_t> comments,
                           std::span<const std::uint8_t> setup) {
    BitReader id(identification);
    if (!ReadPacketType(id, 1) || id.Read(32) != 0) return false;  // the only version there is
    const std::uint32_t channels = id.Read(8);
    const std::uint32_t rate = id.Read(32);
    id.Skip(3 * 32);  // the highest, usual and lowest bit rates
    // Blocks of 64 to 8192 samples, the short ones no longer than the long ones.
    const std::uint32_t shortBlock = id.Read(4);
    const std::uint32_t longBlock = id.Read(4);
    constexpr std::uint32_t kSmallestBlock = 6;
    constexpr std::uint32_t kLargestBlock = 13;
    if (channels == 0 || rate == 0 || shortBlock < kSmallestBlock || longBlock > kLargestBlock ||
        shortBlock > longBlock || !id.Flag() || id.IsShort())
        return false;

    BitReader text(comments);
    if (!ReadPacketType(text, 3)) return false;
    SkipString(text);  // the encoder's name
    const std::uint32_t count = text.Read(32);
    for (std::uint32_t i = 0; i < count && !text.IsShort(); ++i) SkipString(text);
    if (!text.Flag() || text.IsShort()) return false;

    BitReader books(setup);
    return ReadPacketType(books, 5) && ReadSetup(books, channels);
}

}  // namespace platform::chime
