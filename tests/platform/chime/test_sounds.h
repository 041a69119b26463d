#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/chime/reader.h"
#include "support/sound_files.h"

namespace platform::chime {

class MemoryReader : public Reader {
public:
    explicit MemoryReader(std::vector<std::uint8_t> file) : file(std::move(file)) {}

    std::uint64_t Size() const override { return file.size(); }

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        ++reads;
        const std::size_t end = std::min(file.size(), failsAt);
        if (offset >= end) return 0;
        const std::size_t count = std::min(bytes.size(), end - offset);
        std::copy_n(file.data() + offset, count, bytes.data());
        return count;
    }

    int reads = 0;
    std::size_t failsAt = SIZE_MAX;

private:
    std::vector<std::uint8_t> file;
};

/// A 1 kHz tone of amplitude 1.
inline double ToneAt(double seconds) {
    return std::sin(2 * std::numbers::pi * 1000 * seconds);
}

/// Every frame differs from its neighbours and from silence, so a lost or repeated one shows.
inline std::int16_t CountAt(std::size_t frame) {
    return static_cast<std::int16_t>(1 + frame % 30011);
}

inline std::vector<std::uint8_t> CountingFile(std::size_t frames, int rate = 44100) {
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = CountAt(i);
    return test::MonoWavFile(samples, rate);
}

}  // namespace platform::chime
