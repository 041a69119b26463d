#include "game/services/audio/audio_stream.h"

#include "engine/foundation/log.h"
#include "game/services/audio/audio_roster.h"

namespace tavrolo {
namespace {

using StartedStreams = AudioRoster<AudioStream>;

}  // namespace

bool AudioStream::Open(std::string_view path) {
    Close();
    fileName = path;
    return OpenFile();
}

void AudioStream::Close() {
    StartedStreams::Leave(*this);
    ReleaseVoice();
    paused = held = false;
    stoppedAtMs = 0;
}

void AudioStream::Start() {
    if (!voice) return;
    StartedStreams::Enter(*this);
    paused = false;
    voice->Start();
    ApplyPause();
}

void AudioStream::Pause() {
    paused = true;
    ApplyPause();
}

void AudioStream::Resume() {
    paused = false;
    ApplyPause();
}

void AudioStream::Stop() {
    if (!voice) return;
    const int position = GetPositionMs();
    if (position >= stoppedAtMs) {
        stoppedAtMs = position;
    } else {
        LoadStepHook("AudioStream::Stop: %d<%d, ignoring current stream position", position, stoppedAtMs);
    }
    LoadStepHook("Stopping stream %s at: %d ms Paused: %d/%d", fileName.CStr(), stoppedAtMs, paused, held);
    ReleaseVoice();
}

void AudioStream::Restart() {
    if (!OpenFile()) return;
    LoadStepHook("Restarting stream %s at: %dms  Paused: %d/%d", fileName.CStr(), stoppedAtMs, paused, held);
    if (stoppedAtMs > 0) SetPositionMs(stoppedAtMs);
    voice->Start();
    ApplyPause();
}

void AudioStream::PauseAll() {
    HoldAll(true);
}

void AudioStream::ResumeAll() {
    HoldAll(false);
}

void AudioStream::StopAll() {
    StartedStreams::ForEach([](AudioStream& stream) { stream.Stop(); });
}

void AudioStream::RestartAll() {
    StartedStreams::ForEach([](AudioStream& stream) { stream.Restart(); });
}

bool AudioStream::AnyFinished() {
    bool any = false;
    StartedStreams::ForEach([&](const AudioStream& stream) { any = any || stream.IsFinished(); });
    return any;
}

bool AudioStream::OpenFile() {
    if (OpenVoice(Voice::Storage::Streamed)) return true;
    LoadStepHook("Couldn't open AudioStream file %s.", fileName.CStr());
    return false;
}

void AudioStream::ReleaseVoice() {
    if (!voice) return;
    if (const int underRuns = voice->CountUnderRuns()) {
        DebugPrint("%s: the sound ran dry %d times while it played: its file was not read far enough ahead",
                   fileName.CStr(), underRuns);
    }
    voice.reset();
}

void AudioStream::ApplyPause() {
    if (voice) voice->SetPaused(IsPaused());
}

void AudioStream::HoldAll(bool hold) {
    StartedStreams::ForEach([hold](AudioStream& stream) {
        stream.held = hold;
        stream.ApplyPause();
    });
}

}  // namespace tavrolo
