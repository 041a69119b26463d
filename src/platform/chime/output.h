#pragma once

#include <atomic>
#include <thread>

#include "platform/chime/mixer.h"

namespace platform::chime {

/// Plays a mixer in real time for as long as it lives: on the default sound device, with a thread that keeps the
/// streams fed. When there is no device, or it goes away, that thread keeps the time in silence, because the songs run
/// by it.
class Output {
public:
    explicit Output(Mixer& mixer);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

private:
    void OpenDevice();
    bool DeviceIsPlaying() const;
    void Run();

    Mixer& mixer;
    bool subsystemStarted = false;
    std::uint32_t device = 0;
    std::atomic<bool> stopping = false;
    std::thread feeder;
};

}  // namespace platform::chime
