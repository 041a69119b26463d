#include "support/sound_files.h"

#include <string_view>

namespace test {
namespace {

void PutNumber(std::vector<std::uint8_t>& bytes, std::size_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& bytes, std::string_view text) {
    for (const char letter : text) bytes.push_back(letter);
}

}  // namespace

std::vector<std::uint8_t> WavFile(const WavFormat& format, std::span<const std::uint8_t> data) {
    const int frameSize = format.channels * format.bits / 8;
    std::vector<std::uint8_t> bytes;
    PutText(bytes, "RIFF");
    PutNumber(bytes, 48 + data.size(), 4);
    PutText(bytes, "WAVEfmt ");
    PutNumber(bytes, 16, 4);
    PutNumber(bytes, format.encoding, 2);
    PutNumber(bytes, format.channels, 2);
    PutNumber(bytes, format.rate, 4);
    PutNumber(bytes, format.rate * frameSize, 4);
    PutNumber(bytes, frameSize, 2);
    PutNumber(bytes, format.bits, 2);
    PutText(bytes, "note");
    PutNumber(bytes, 3, 4);
    PutText(bytes, "odd data");
    PutNumber(bytes, data.size(), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<std::uint8_t> MonoWavFile(std::span<const std::int16_t> samples, int rate) {
    std::vector<std::uint8_t> data;
    for (const std::int16_t sample : samples) PutNumber(data, static_cast<std::uint16_t>(sample), 2);
    return WavFile({.rate = rate}, data);
}

}  // namespace test
