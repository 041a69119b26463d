#include "engine/data/image/tga.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/data/files/file_system.h"
#include "engine/data/files/memory_input_stream.h"
#include "engine/data/files/memory_output_stream.h"
#include "engine/foundation/log.h"

namespace orvandel {
namespace {

constexpr uint8_t kTypeTrueColor = 2;
constexpr uint8_t kTypeGrey = 3;
constexpr uint8_t kTypeRunLengthBit = 8;

constexpr uint8_t kAlphaBitsMask = 0x0F;
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopToBottom = 0x20;

constexpr uint8_t kRepeatPacket = 0x80;
constexpr size_t kLongestPacket = 128;

constexpr size_t kPixelSize = Image::kBytesPerPixel;
using Pixel = std::array<uint8_t, kPixelSize>;

struct Header {
    uint8_t type = 0;
    bool runLength = false;
    int width = 0;
    int height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0;

    size_t StoredPixelSize() const { return (bitsPerPixel + 7) / 8; }
};

/// Leaves the stream at the first pixel.
Header ReadHeader(MemoryInputStream& in) {
    Header header;
    const uint8_t idLength = in.ReadUInt8();
    const bool hasPalette = in.ReadUInt8() != 0;
    const uint8_t type = in.ReadUInt8();
    header.type = type & ~kTypeRunLengthBit;
    header.runLength = type & kTypeRunLengthBit;
    in.Skip(2);  // first palette index
    const size_t paletteLength = in.ReadUInt16();
    const size_t paletteEntrySize = (in.ReadUInt8() + 7) / 8;
    in.Skip(4);  // position on the screen
    header.width = in.ReadUInt16();
    header.height = in.ReadUInt16();
    header.bitsPerPixel = in.ReadUInt8();
    header.descriptor = in.ReadUInt8();
    in.Skip(idLength + (hasPalette ? paletteLength * paletteEntrySize : 0));
    return header;
}

bool IsSupported(const Header& header) {
    const int bits = header.bitsPerPixel;
    if (header.type == kTypeGrey) return bits == 8 || bits == 16;
    return header.type == kTypeTrueColor && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

Pixel ToRgba(const uint8_t* stored, const Header& header) {
    constexpr uint8_t kOpaque = 255;
    if (header.bitsPerPixel == 32) return {stored[2], stored[1], stored[0], stored[3]};
    if (header.bitsPerPixel == 24) return {stored[2], stored[1], stored[0], kOpaque};
    if (header.type == kTypeGrey)
        return {stored[0], stored[0], stored[0], header.bitsPerPixel == 16 ? stored[1] : kOpaque};

    const unsigned argb1555 = stored[0] | stored[1] << 8;
    const auto channel = [argb1555](int shift) { return static_cast<uint8_t>((argb1555 >> shift & 31) * 255 / 31); };
    const bool transparent = (header.descriptor & kAlphaBitsMask) != 0 && !(argb1555 & 0x8000);
    return {channel(10), channel(5), channel(0), transparent ? uint8_t{0} : kOpaque};
}

/// Fills `out` in stored order. A plain image is read as one long literal packet.
bool ReadPixels(MemoryInputStream& in, const Header& header, std::span<uint8_t> out) {
    const size_t storedSize = header.StoredPixelSize();
    while (!out.empty()) {
        const size_t left = out.size() / kPixelSize;
        const uint8_t packet = header.runLength ? in.ReadUInt8() : 0;
        const size_t count = header.runLength ? (packet & ~kRepeatPacket) + 1 : left;
        const bool repeats = packet & kRepeatPacket;
        const std::span<const uint8_t> stored = in.ReadBytes(repeats ? storedSize : storedSize * count);
        if (in.HasError() || count > left) return false;

        Pixel pixel = ToRgba(stored.data(), header);
        for (size_t i = 0; i < count; ++i) {
            if (!repeats) pixel = ToRgba(&stored[i * storedSize], header);
            std::memcpy(&out[i * kPixelSize], pixel.data(), kPixelSize);
        }
        out = out.subspan(count * kPixelSize);
    }
    return true;
}

/// Reverses the order of the equally long blocks that `bytes` consists of.
void ReverseBlocks(std::span<uint8_t> bytes, size_t blockSize) {
    for (size_t low = 0, high = bytes.size() - blockSize; low < high; low += blockSize, high -= blockSize) {
        std::swap_ranges(&bytes[low], &bytes[low] + blockSize, &bytes[high]);
    }
}

void TurnUpright(Image& image, uint8_t descriptor) {
    const size_t rowSize = image.GetWidth() * kPixelSize;
    if (!(descriptor & kTopToBottom)) ReverseBlocks(image.GetBytes(), rowSize);
    if (!(descriptor & kRightToLeft)) return;
    for (int y = 0; y < image.GetHeight(); ++y)
        ReverseBlocks(image.GetBytes().subspan(y * rowSize, rowSize), kPixelSize);
}

void WritePixels(MemoryOutputStream& out, std::span<const uint8_t> rgba) {
    for (size_t i = 0; i < rgba.size(); i += kPixelSize) {
        for (const size_t channel : {2, 1, 0, 3}) out.WriteUInt8(rgba[i + channel]);
    }
}

void WriteRunLengthRow(MemoryOutputStream& out, std::span<const uint8_t> row) {
    const size_t width = row.size() / kPixelSize;
    const auto equalsNext = [&](size_t x) {
        return x + 1 < width && std::memcmp(&row[x * kPixelSize], &row[(x + 1) * kPixelSize], kPixelSize) == 0;
    };
    for (size_t x = 0; x < width;) {
        const bool repeats = equalsNext(x);
        const size_t most = std::min(kLongestPacket, width - x);
        size_t count = 1;
        while (count < most && (repeats ? equalsNext(x + count - 1) : !equalsNext(x + count))) ++count;

        out.WriteUInt8(static_cast<uint8_t>((repeats ? kRepeatPacket : 0) | (count - 1)));
        WritePixels(out, row.subspan(x * kPixelSize, (repeats ? 1 : count) * kPixelSize));
        x += count;
    }
}

}  // namespace

std::optional<Image> DecodeTga(std::span<const uint8_t> bytes, const String& fileName) {
    const auto refuse = [&](const char* reason) {
        DebugPrint("%s: %s", fileName.c_str(), reason);
        return std::nullopt;
    };

    MemoryInputStream in(bytes);
    const Header header = ReadHeader(in);
    if (in.HasError()) return refuse("the picture's header is cut short");
    if (!IsSupported(header)) return refuse("not a true-colour or grey TGA picture");
    if (header.width == 0 || header.height == 0) return refuse("the picture is empty");

    // Checked before allocating: a damaged header can ask for gigabytes.
    const size_t mostPixels = header.runLength ? in.GetRemaining() / (1 + header.StoredPixelSize()) * kLongestPacket
                                               : in.GetRemaining() / header.StoredPixelSize();
    if (static_cast<size_t>(header.width) * header.height > mostPixels) return refuse("the picture is cut short");

    Image image(header.width, header.height);
    if (!ReadPixels(in, header, image.GetBytes())) return refuse("the picture's pixels are damaged");
    TurnUpright(image, header.descriptor);
    return image;
}

std::optional<Image> LoadTga(std::string_view path) {
    const String fileName = FileSystem::Instance().ResolvePath(path);
    const auto bytes = FileSystem::Instance().ReadFile(fileName);
    return bytes ? DecodeTga(*bytes, fileName) : std::nullopt;
}

std::vector<uint8_t> EncodeTga(const Image& image, TgaPacking packing) {
    const bool runLength = packing == TgaPacking::RunLength;
    const uint8_t type = kTypeTrueColor | (runLength ? kTypeRunLengthBit : 0);
    constexpr uint8_t kAlphaBits = 8;

    MemoryOutputStream out;
    // No id, no palette, at the origin.
    out.WriteBytes(std::array<uint8_t, 12>{0, 0, type});
    out.WriteUInt16(static_cast<uint16_t>(image.GetWidth()));
    out.WriteUInt16(static_cast<uint16_t>(image.GetHeight()));
    out.WriteUInt8(8 * kPixelSize);
    out.WriteUInt8(kTopToBottom | kAlphaBits);

    const size_t rowSize = image.GetWidth() * kPixelSize;
    const auto writeRow = runLength ? WriteRunLengthRow : WritePixels;
    for (int y = 0; y < image.GetHeight(); ++y) writeRow(out, image.GetBytes().subspan(y * rowSize, rowSize));
    return out.TakeBytes();
}

}  // namespace orvandel
