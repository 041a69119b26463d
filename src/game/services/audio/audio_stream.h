#pragma once

#include "game/services/audio/audio_source.h"

namespace tavrolo {

/// A long sound, read from its file as it plays. It stands still while it is paused by itself or held with all others.
/// When it lets go of its file, it reports whether the sound device ever got ahead of the reading, so that the music
/// had gaps.
class AudioStream : public AudioSource {
public:
    ~AudioStream() { Close(); }

    /// The path may be resolved or not. A failure goes to the trace and leaves the stream closed.
    bool Open(std::string_view path);
    void Close();
    bool IsOpen() const { return voice != nullptr; }

    /// From the beginning, unless a position has been set since it last played.
    void Start();
    void Pause();
    void Resume();
    bool IsPaused() const { return paused || held; }

    /// For dropping all sound and rebuilding it: `Stop` lets go of the file, and `Restart` takes it up again at the
    /// furthest position at which the stream was stopped.
    void Stop();
    void Restart();

    /// These reach every stream that has been started and not closed.
    static void PauseAll();
    static void ResumeAll();
    static void StopAll();
    static void RestartAll();
    static bool AnyFinished();

private:
    bool OpenFile();
    void ReleaseVoice();
    void ApplyPause();
    static void HoldAll(bool hold);

    bool paused = false;
    bool held = false;
    int stoppedAtMs = 0;
};

}  // namespace tavrolo
