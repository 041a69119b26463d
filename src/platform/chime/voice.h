#pragma once

#include <memory>

#include "platform/chime/frame.h"
#include "platform/chime/reader.h"

namespace platform::chime {

class Channel;
class Mixer;

/// One sound on a mixer, either loaded whole or streamed. It plays until it ends or is destroyed, and keeps its mixer
/// alive. Each voice belongs to one thread at a time.
class Voice {
public:
    enum class Storage { Loaded, Streamed };
    enum class Status { Ready, Playing, Paused, Done };
    static constexpr int kEndless = 0;

    /// Null without a mixer or a reader, or when the file is not a sound that we can decode.
    static std::unique_ptr<Voice> Open(std::shared_ptr<Mixer> mixer, std::unique_ptr<Reader> reader, Storage storage);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Plays from the beginning, or from where `Seek` has put the voice since it last played.
    void Start();
    /// Loses no samples. Affects only a voice that is playing or paused.
    void SetPaused(bool paused);
    void End();
    /// A stream whose file fails is done when it has played what it had.
    Status GetStatus() const;

    /// A voice that was done becomes ready; any other goes on as it was.
    void Seek(double seconds);
    /// Seconds into the file of what the listener hears now, which lags behind what has been mixed.
    double GetPosition() const;
    double GetLength() const;
    /// The blocks of the mix in which this voice, a stream, fell silent because its file had not been read far enough.
    int CountUnderRuns() const;

    /// How often the file is played, the current pass included.
    void SetLoopCount(int count);
    /// Frames of the file a second: changes speed and pitch together.
    void SetRate(int framesPerSecond);

    /// Levels run from 0 to 1, and the pan from 0 (left) to 1 (right); each leaves the other as it is.
    void SetLevels(Stereo levels);
    void SetPan(float pan);
    float GetPan() const;

private:
    Voice(std::shared_ptr<Mixer> mixer, std::unique_ptr<Channel> channel);

    std::shared_ptr<Mixer> mixer;
    std::unique_ptr<Channel> channel;
};

}  // namespace platform::chime
