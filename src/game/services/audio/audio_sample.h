#pragma once

#include "game/services/audio/audio_source.h"

namespace tavrolo {

/// A short sound held whole in memory, so that starting it never touches the disk.
class AudioSample : public AudioSource {
public:
    ~AudioSample() { Release(); }

    /// A failure goes to the trace and leaves nothing loaded.
    bool Load(std::string_view path);
    void Release();
    bool IsLoaded() const { return voice != nullptr; }

    /// From the beginning, unless a position has been set since it last played.
    void Start();
    void End();
    void Pause();
    void Resume();

    /// `ResumeAll` resumes just the samples that `PauseAll` found playing.
    static void PauseAll();
    static void ResumeAll();
    /// Lists the loaded samples in the trace.
    static void DumpAll();

private:
    std::uint64_t fileSize = 0;
    bool held = false;
};

}  // namespace tavrolo
