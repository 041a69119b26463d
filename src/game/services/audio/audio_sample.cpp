#include "game/services/audio/audio_sample.h"

#include <utility>

#include "engine/data/files/file_system.h"
#include "engine/foundation/log.h"
#include "game/services/audio/audio_roster.h"

namespace tavrolo {
namespace {

using LoadedSamples = AudioRoster<AudioSample>;

void TraceBanner(const char* title) {
    constexpr const char* kRule = "-----------------------------------------------------";
    for (const char* line : {kRule, title, kRule}) LoadStepHook("%s", line);
}

}  // namespace

bool AudioSample::Load(std::string_view path) {
    String name = path;  // It may be a view of our own name, which releasing clears.
    Release();
    fileName = std::move(name);
    if (!OpenVoice(Voice::Storage::Loaded)) {
        LoadStepHook("Couldn't open AudioSample file %s.", fileName.CStr());
        return false;
    }
    fileSize = FileSystem::Instance().FileLength(fileName);
    LoadedSamples::Enter(*this);
    return true;
}

void AudioSample::Release() {
    LoadedSamples::Leave(*this);
    voice.reset();
    fileName.clear();
    held = false;
}

void AudioSample::Start() {
    if (voice) voice->Start();
}

void AudioSample::End() {
    if (voice) voice->End();
}

void AudioSample::Pause() {
    held = false;
    if (voice) voice->SetPaused(true);
}

void AudioSample::Resume() {
    if (voice) voice->SetPaused(false);
}

void AudioSample::PauseAll() {
    LoadedSamples::ForEach([](AudioSample& sample) {
        if (sample.voice->GetStatus() != Voice::Status::Playing) return;
        sample.Pause();
        sample.held = true;
    });
}

void AudioSample::ResumeAll() {
    LoadedSamples::ForEach([](AudioSample& sample) {
        if (std::exchange(sample.held, false)) sample.Resume();
    });
}

void AudioSample::DumpAll() {
    TraceBanner("------------ Audio Samples Dump - Begin -------------");
    LoadedSamples::ForEach([](const AudioSample& sample) {
        LoadStepHook("%s: %dKiB", sample.fileName.CStr(), static_cast<int>(sample.fileSize / 1024));
    });
    TraceBanner("------------ Audio Samples Dump - End ---------------");
}

}  // namespace tavrolo
