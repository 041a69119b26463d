#include "platform/chime/voice.h"

#include <algorithm>
#include <cmath>

#include "platform/chime/channel.h"
#include "platform/chime/mixer.h"

namespace platform::chime {
namespace {

/// Clamps to the range from 0 to `most`, taking NaN as 0.
template <typename Number>
Number Limit(Number value, Number most) {
    return value > 0 ? std::min(value, most) : 0;
}

}  // namespace

std::unique_ptr<Voice> Voice::Open(std::shared_ptr<Mixer> mixer, std::unique_ptr<Reader> reader, Storage storage) {
    if (!mixer) return nullptr;
    auto decoder = Decoder::Open(std::move(reader));
    if (!decoder) return nullptr;
    auto tape = storage == Storage::Loaded ? Tape::Load(std::move(decoder)) : Tape::Stream(std::move(decoder));
    if (!tape) return nullptr;
    tape->Fill();
    return std::unique_ptr<Voice>(new Voice(std::move(mixer), std::make_unique<Channel>(std::move(tape))));
}

Voice::Voice(std::shared_ptr<Mixer> owner, std::unique_ptr<Channel> newChannel)
    : mixer(std::move(owner)), channel(std::move(newChannel)) {
    const std::lock_guard files(mixer->fileMutex);
    const std::lock_guard lock(mixer->mutex);
    mixer->channels.push_back(channel.get());
}

Voice::~Voice() {
    const std::lock_guard files(mixer->fileMutex);
    const std::lock_guard lock(mixer->mutex);
    std::erase(mixer->channels, channel.get());
}

void Voice::Start() {
    std::unique_lock lock(mixer->mutex);
    if (channel->HasPlayed() || channel->GetStatus() == Status::Done) {
        channel->End();
        lock.unlock();
        Seek(0);
        lock.lock();
    }
    channel->Start();
}

void Voice::SetPaused(bool paused) {
    const std::lock_guard lock(mixer->mutex);
    channel->SetPaused(paused);
}

void Voice::End() {
    const std::lock_guard lock(mixer->mutex);
    channel->End();
}

Voice::Status Voice::GetStatus() const {
    const std::lock_guard lock(mixer->mutex);
    return channel->GetStatus();
}

void Voice::Seek(double seconds) {
    Tape& tape = channel->GetTape();
    const std::lock_guard files(mixer->fileMutex);
    {
        const std::lock_guard lock(mixer->mutex);
        channel->Seek(std::llround(Limit(seconds, GetLength()) * tape.Rate()));
    }
    tape.Fill();
}

double Voice::GetPosition() const {
    const std::lock_guard lock(mixer->mutex);
    return channel->HeardFrame(mixer->HeardFrame()) / channel->GetTape().Rate();
}

double Voice::GetLength() const {
    const Tape& tape = channel->GetTape();
    return static_cast<double>(tape.Length()) / tape.Rate();
}

int Voice::CountUnderRuns() const {
    const std::lock_guard lock(mixer->mutex);
    return channel->UnderRuns();
}

void Voice::SetLoopCount(int count) {
    const std::lock_guard lock(mixer->mutex);
    channel->SetLoopCount(count);
}

void Voice::SetRate(int framesPerSecond) {
    const std::lock_guard lock(mixer->mutex);
    channel->SetRate(std::clamp(framesPerSecond, 1, kMaxRate));
}

void Voice::SetLevels(Stereo levels) {
    const std::lock_guard lock(mixer->mutex);
    channel->levels = {Limit(levels.left, 1.0f), Limit(levels.right, 1.0f)};
}

void Voice::SetPan(float pan) {
    const std::lock_guard lock(mixer->mutex);
    channel->pan = Limit(pan, 1.0f);
}

float Voice::GetPan() const {
    const std::lock_guard lock(mixer->mutex);
    return channel->pan;
}

}  // namespace platform::chime
