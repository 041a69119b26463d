#include "game/services/audio/audio_source.h"

#include <cmath>

#include "engine/data/files/file.h"
#include "game/services/audio/sound_description.h"
#include "platform/chime/chime.h"

namespace tavrolo {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

int ToMilliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * kMillisecondsPerSecond));
}

class FileReader final : public platform::chime::Reader {
public:
    explicit FileReader(File file) : file(std::move(file)) {}

    std::uint64_t Size() const override { return file.GetLength(); }

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        file.Seek(static_cast<std::int64_t>(offset));
        return file.Read(bytes.data(), bytes.size());
    }

private:
    File file;
};

}  // namespace

int AudioSource::GetPositionMs() const {
    return voice ? ToMilliseconds(voice->GetPosition()) : 0;
}

void AudioSource::SetPositionMs(int milliseconds) {
    if (voice) voice->Seek(milliseconds / kMillisecondsPerSecond);
}

int AudioSource::GetLengthMs() const {
    return voice ? ToMilliseconds(voice->GetLength()) : 0;
}

bool AudioSource::IsFinished() const {
    return !voice || voice->GetStatus() == Voice::Status::Done;
}

void AudioSource::SetVolumeLevels(float left, float right) {
    levels = {left, right};
    if (voice) voice->SetLevels(levels);
}

void AudioSource::SetPan(float pan) {
    if (voice) voice->SetPan(pan);
}

float AudioSource::GetPan() const {
    return voice ? voice->GetPan() : kCentrePan;
}

void AudioSource::SetLoopCount(int count) {
    loopCount = count;
    if (voice) voice->SetLoopCount(count);
}

void AudioSource::SetPlaybackRate(int hertz) {
    if (voice) voice->SetRate(hertz);
}

bool AudioSource::OpenVoice(Voice::Storage storage) {
    voice.reset();
    File file;
    if (fileName.empty() || !file.Open(fileName)) return false;
    voice = Voice::Open(platform::chime::MainMixer(), std::make_unique<FileReader>(std::move(file)), storage);
    if (!voice) return false;
    voice->SetLevels(levels);
    voice->SetLoopCount(loopCount);
    return true;
}

}  // namespace tavrolo
