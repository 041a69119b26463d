#pragma once

#include <memory>
#include <string_view>

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "platform/chime/voice.h"

namespace tavrolo {

/// Left and right volume, each from 0 to 1.
using VolumeLevels = platform::chime::Stereo;

/// What an `AudioSample` and an `AudioStream` share: one voice of the mixer, playing a file of the `FileSystem`.
/// Everything is safe to call without a file. Levels and loop count are kept for the next one.
class AudioSource : NonCopyable {
public:
    const String& GetFileName() const { return fileName; }

    /// What the player is hearing; 0 without a file.
    int GetPositionMs() const;
    void SetPositionMs(int milliseconds);
    int GetLengthMs() const;

    /// Also true without a file, and never while paused or looping without end.
    bool IsFinished() const;

    void SetVolumeLevels(float left, float right);
    VolumeLevels GetVolumeLevels() const { return levels; }

    /// 0 is left and 1 is right. The volume stays as it is.
    void SetPan(float pan);
    float GetPan() const;

    /// 0 loops without end.
    void SetLoopCount(int count);
    void SetPlaybackRate(int hertz);

protected:
    using Voice = platform::chime::Voice;

    AudioSource() = default;
    ~AudioSource() = default;

    /// Opens `fileName`. False when it is missing or is not a sound, or the audio engine is not running.
    bool OpenVoice(Voice::Storage storage);

    String fileName;
    std::unique_ptr<Voice> voice;

private:
    VolumeLevels levels{1, 1};
    int loopCount = 1;
};

}  // namespace tavrolo
