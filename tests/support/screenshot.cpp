#include "support/screenshot.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/files/compression.h"
#include "platform/system/folders.h"

using namespace orvandel;

namespace {

using Bytes = std::vector<uint8_t>;

void AppendBigEndian(Bytes& bytes, size_t value) {
    for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(Bytes& file, std::string_view type, const Bytes& data) {
    AppendBigEndian(file, data.size());
    const size_t start = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    AppendBigEndian(file, Crc32(std::span(file).subspan(start)));
}

Bytes EncodePng(const Image& image) {
    constexpr uint8_t kBitsPerChannel = 8, kTrueColor = 2, kUnfiltered = 0;

    Bytes header;
    AppendBigEndian(header, image.GetWidth());
    AppendBigEndian(header, image.GetHeight());
    header.insert(header.end(), {kBitsPerChannel, kTrueColor, 0, 0, 0});

    Bytes rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        rows.push_back(kUnfiltered);
        for (int x = 0; x < image.GetWidth(); ++x) {
            const Color32 pixel = image.GetPixel(x, y);
            for (const int channel : {pixel.R(), pixel.G(), pixel.B()}) rows.push_back(static_cast<uint8_t>(channel));
        }
    }

    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", Deflate(rows));
    AppendChunk(file, "IEND", {});
    return file;
}

}  // namespace

std::string SaveScreenshot(std::string_view name, const Image& image) {
    const std::string path = platform::ExecutableFolder() + "/screenshots/" + std::string(name) + ".png";
    platform::EnsureFolderExists(path.substr(0, path.rfind('/')));

    const Bytes png = EncodePng(image);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(file.flush().good()) << "could not write " << path;
    return path;
}

int CountPixels(const Image& image, Color32 color) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) count += image.GetPixel(x, y).WithAlpha(color.A()) == color;
    }
    return count;
}

void orvandel::PrintTo(const Color32& color, std::ostream* out) {
    *out << "(" << color.R() << ", " << color.G() << ", " << color.B() << ", " << color.A() << ")";
}
