#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "platform/chime/frame.h"

namespace platform::chime {

class Channel;

/// Adds its voices up to one stereo signal. It has no thread and no clock of its own: time passes as frames are asked
/// for, by a sound device or by a test. Safe to call from any thread.
class Mixer {
public:
    /// Seconds on a steady clock.
    using Clock = std::function<double()>;

    void SetMasterLevel(float level);

    /// For driving the mixer by hand: both read the streams' files as they go, so no stream ever runs dry.
    void Mix(std::span<Frame> output);
    /// Lets time pass without computing the sound.
    void Advance(double seconds);

    /// For a device: the next buffer, made without allocating or reading files. Another thread must keep calling
    /// `FeedStreams`.
    void MixForDevice(std::span<Frame> output);
    void FeedStreams();
    /// Makes positions trail the mix: a buffer starts to sound `latency` frames after it was asked for, and `clock`
    /// tells how far into it the device has got.
    void SetDeviceTiming(int latency, Clock clock);

    /// Blocks of the mix, of up to `kBlockFrames` frames, in which a playing stream had not been read far enough and
    /// fell silent until it was. The wait for the first frames after a seek is not counted, and `Mix` and `Advance`
    /// read first, and so never run dry. Takes no lock.
    std::int64_t CountUnderRuns() const { return underRuns.load(std::memory_order_relaxed); }
    /// The least sound, in seconds, that any playing stream had ready beyond what it had played when the device asked
    /// for a buffer: how near the streams came to running dry. Infinite until a stream has played on the device. Takes
    /// no lock.
    double LeastReadAhead() const;

private:
    friend class Voice;

    void MixBlock(std::span<Frame> output);
    void Render(Stereo* mix, std::size_t count);
    double HeardFrame() const;

    /// Held while a stream's file is read. Taken before `mutex`, and never by the device's thread.
    std::mutex fileMutex;
    /// Held only briefly, never across file access. Changing `channels` takes both.
    std::mutex mutex;
    std::vector<Channel*> channels;
    float masterLevel = 1;
    std::int64_t framesMixed = 0;
    /// The part of a frame that `Advance` has yet to play.
    double framesOwed = 0;

    Clock deviceClock;
    int deviceLatency = 0;
    std::int64_t lastBufferStart = 0;
    double lastBufferTime = 0;

    std::atomic<std::int64_t> underRuns = 0;
    /// In frames of output. Written only under `mutex`.
    std::atomic<std::int64_t> leastReadAhead = INT64_MAX;
};

}  // namespace platform::chime
