#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Sound files for tests, put together byte by byte.
namespace test {

struct WavFormat {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    int encoding = 1;
};

/// The file has a chunk of odd size before the data, as tagged files do.
std::vector<std::uint8_t> WavFile(const WavFormat& format, std::span<const std::uint8_t> data);

/// 16 bits, one channel.
std::vector<std::uint8_t> MonoWavFile(std::span<const std::int16_t> samples, int rate = 44100);

}  // namespace test
