#pragma once

#include <cstdint>

namespace platform::chime {

/// Frames a second that the mixer puts out.
inline constexpr int kOutputRate = 44100;

/// One instant of stereo sound, as files are decoded to and as the device takes it.
struct Frame {
    std::int16_t left = 0;
    std::int16_t right = 0;

    bool operator==(const Frame&) const = default;
};

/// A value for each speaker: volume levels from 0 to 1, or sound on its way through the mixer.
struct Stereo {
    float left = 0;
    float right = 0;

    bool operator==(const Stereo&) const = default;
};

}  // namespace platform::chime
