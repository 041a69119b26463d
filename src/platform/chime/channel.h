#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/chime/tape.h"
#include "platform/chime/voice.h"

namespace platform::chime {

/// The most frames that a channel renders in one go.
inline constexpr std::size_t kBlockFrames = 512;

/// The mixer's side of a `Voice`: the play head on its tape, the resampler and the gains. It takes no locks; all of it
/// is guarded by the mixer's.
class Channel {
public:
    explicit Channel(std::unique_ptr<Tape> tape) : tape(std::move(tape)), rate(this->tape->Rate()) {}

    Tape& GetTape() { return *tape; }
    Voice::Status GetStatus() const { return status; }

    void Start();
    void SetPaused(bool paused);
    void End() { status = Voice::Status::Done; }
    /// Moves the head to a frame of the file and cues the tape there.
    void Seek(std::int64_t frame);
    void SetLoopCount(int count);
    void SetRate(int framesPerSecond) { rate = framesPerSecond; }
    /// True when the head has moved since it was last placed.
    bool HasPlayed() const { return hasPlayed; }

    /// The frame of the file that is audible while the listener hears `outputFrame`. It never steps back.
    double HeardFrame(double outputFrame);

    /// Plays the `count` frames that start at `outputFrame` and adds them to `mix`, or drops them when that is null.
    /// True when the voice was playing and its tape had not been filled far enough to play them all: it ran dry, which
    /// neither the normal end of a sound nor the wait for the first frames after a seek is.
    bool Render(Stereo* mix, std::size_t count, std::int64_t outputFrame);
    /// The calls to `Render` that ran dry.
    int UnderRuns() const { return underRuns; }
    /// How many frames of output the tape could supply now before it must be read further. None while the voice is not
    /// playing, before it has played since it was placed, or once its tape holds all there is to play.
    std::optional<std::int64_t> OutputFramesReady() const;

    Stereo levels{1, 1};
    float pan = 0.5f;

private:
    std::int64_t EndFrame() const;
    std::int64_t OutputFramesBefore(std::int64_t tapeFrame) const;
    Stereo TargetGain() const;
    void Resample(std::span<Stereo> sound) const;
    void Accumulate(std::span<const Stereo> sound, Stereo* mix);

    std::unique_ptr<Tape> tape;
    Voice::Status status = Voice::Status::Ready;
    int rate;
    int loopCount = 1;
    /// The pass over the file from which the loops are counted.
    std::int64_t firstPass = 0;

    // The head is at tape frame `head + fraction / kOutputRate`: exact, so that it does not drift in hours of play.
    std::int64_t head = 0;
    std::int64_t fraction = 0;
    std::int64_t cuedAt = 0;
    bool hasPlayed = false;

    std::int64_t renderedUntil = 0;
    double heard = 0;
    Stereo gain;
    int underRuns = 0;
};

}  // namespace platform::chime
