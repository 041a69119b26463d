#include "platform/chime/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chime/channel.h"

namespace platform::chime {
namespace {

std::int16_t Quantize(float value) {
    return static_cast<std::int16_t>(std::lrint(std::clamp<float>(value, INT16_MIN, INT16_MAX)));
}

std::span<Frame> TakeBlock(std::span<Frame>& output) {
    const std::span block = output.first(std::min(output.size(), kBlockFrames));
    output = output.subspan(block.size());
    return block;
}

}  // namespace

void Mixer::SetMasterLevel(float level) {
    const std::lock_guard lock(mutex);
    masterLevel = level;
}

void Mixer::Mix(std::span<Frame> output) {
    while (!output.empty()) {
        FeedStreams();
        const std::lock_guard lock(mutex);
        MixBlock(TakeBlock(output));
    }
}

void Mixer::Advance(double seconds) {
    const std::lock_guard files(fileMutex);
    framesOwed += seconds * kOutputRate;
    while (framesOwed >= 0.5) {
        const double count = std::min<double>(std::round(framesOwed), kBlockFrames);
        framesOwed -= count;
        for (Channel* channel : channels) channel->GetTape().Fill();
        const std::lock_guard lock(mutex);
        Render(nullptr, static_cast<std::size_t>(count));
    }
}

void Mixer::MixForDevice(std::span<Frame> output) {
    const std::lock_guard lock(mutex);
    lastBufferStart = framesMixed;
    if (deviceClock) lastBufferTime = deviceClock();

    std::int64_t least = leastReadAhead.load(std::memory_order_relaxed);
    for (const Channel* channel : channels) least = std::min(least, channel->OutputFramesReady().value_or(least));
    leastReadAhead.store(least, std::memory_order_relaxed);

    while (!output.empty()) MixBlock(TakeBlock(output));
}

void Mixer::FeedStreams() {
    const std::lock_guard files(fileMutex);
    for (Channel* channel : channels) channel->GetTape().Fill();
}

void Mixer::SetDeviceTiming(int latency, Clock clock) {
    const std::lock_guard lock(mutex);
    deviceLatency = latency;
    deviceClock = std::move(clock);
}

void Mixer::MixBlock(std::span<Frame> output) {
    Stereo mix[kBlockFrames];
    Render(mix, output.size());
    for (std::size_t i = 0; i < output.size(); ++i)
        output[i] = {Quantize(mix[i].left * masterLevel), Quantize(mix[i].right * masterLevel)};
}

void Mixer::Render(Stereo* mix, std::size_t count) {
    bool ranDry = false;
    for (Channel* channel : channels) ranDry = channel->Render(mix, count, framesMixed) || ranDry;
    if (ranDry) underRuns.fetch_add(1, std::memory_order_relaxed);
    framesMixed += static_cast<std::int64_t>(count);
}

double Mixer::LeastReadAhead() const {
    const std::int64_t frames = leastReadAhead.load(std::memory_order_relaxed);
    return frames == INT64_MAX ? std::numeric_limits<double>::infinity() : static_cast<double>(frames) / kOutputRate;
}

double Mixer::HeardFrame() const {
    const auto mixed = static_cast<double>(framesMixed);
    if (!deviceClock) return mixed;
    const double sinceBuffer = (deviceClock() - lastBufferTime) * kOutputRate;
    return std::min(mixed, static_cast<double>(lastBufferStart - deviceLatency) + sinceBuffer);
}

}  // namespace platform::chime
