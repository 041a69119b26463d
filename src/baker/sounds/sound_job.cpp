#include "baker/sounds/sound_job.h"

#include <algorithm>

#include "baker/core/words.h"
#include "baker/markup/markup.h"
#include "baker/sounds/layer.h"

namespace baker {
namespace {

/// The noise filter is unstable above this.
constexpr double kHighestPitch = 8000;

SoundLayer ReadLayer(Job& job, const Element& element, uint32_t number) {
    element.AllowOnly(job, {"at", "length", "attack", "decay", "pitch", "to", "gain", "pan", "harmonics"});
    const double pitch = element.Number(job, "pitch");
    SoundLayer layer = {
        .start = element.Number(job, "at", 0),
        .length = element.Number(job, "length"),
        .attack = element.Number(job, "attack", 0.002),
        .decay = element.Number(job, "decay", 3),
        .firstPitch = pitch,
        .lastPitch = element.Number(job, "to", pitch),
        .gain = element.Number(job, "gain", 1),
        .pan = element.Number(job, "pan", 0),
        .noiseSeed = number,
    };
    if (element.name == "tone") {
        layer.harmonics = ParseNumbers(element.Get("harmonics", "1")).value_or(std::vector<double>{});
        if (layer.harmonics.empty()) job.Fail(element.where, "harmonics must be numbers");
    } else if (element.name != "noise") {
        job.Fail(element.where, "expected <tone> or <noise>, not <" + element.name + ">");
    }
    if (layer.start < 0 || layer.length <= 0 || layer.attack <= 0 || std::abs(layer.pan) > 1 ||
        std::max(layer.firstPitch, layer.lastPitch) > kHighestPitch) {
        job.Fail(element.where, "a time, the pan or a pitch is out of range");
    }
    return layer;
}

/// Brings the peak to `decibels`, and then turns down the side that `balance` leans away from.
void Normalize(Audio& audio, double decibels, double balance) {
    float peak = 1e-6f;
    for (const StereoFrame& frame : audio) peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
    const double gain = GainOf(decibels) / peak;
    for (StereoFrame& frame : audio) {
        frame.left *= static_cast<float>(gain * std::min(1 - balance, 1.0));
        frame.right *= static_cast<float>(gain * std::min(1 + balance, 1.0));
    }
}

std::string EncodeWav(const Audio& audio) {
    constexpr int kFrameBytes = 4;
    std::string bytes;
    const auto put = [&bytes](int64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    };
    const int64_t dataBytes = std::ssize(audio) * kFrameBytes;
    bytes += "RIFF";
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);  // the size of this chunk
    put(1, 2);   // integer samples
    put(2, 2);   // channels
    put(kSampleRate, 4);
    put(kSampleRate * kFrameBytes, 4);
    put(kFrameBytes, 2);
    put(16, 2);  // bits
    bytes += "data";
    put(dataBytes, 4);
    for (const StereoFrame& frame : audio) {
        for (const float sample : {frame.left, frame.right}) put(std::lround(std::clamp(sample, -1.f, 1.f) * 32767), 2);
    }
    return bytes;
}

void BakeSound(Job& job, const Element& sound) {
    sound.AllowOnly(job, {"name", "peak", "balance", "loop"});
    Audio audio;
    uint32_t number = 0;
    for (const Element& element : sound.children) {
        const SoundLayer layer = ReadLayer(job, element, ++number);
        if (job.Failed()) return;
        MixLayer(audio, layer);
    }
    if (const double loop = sound.Number(job, "loop", 0); loop > 0) WrapAround(audio, FramesIn(loop));
    Normalize(audio, sound.Number(job, "peak"), sound.Number(job, "balance", 0));
    job.Write("common/audio/sfx/" + sound.Require(job, "name") + ".wav", EncodeWav(audio));
}

}  // namespace

std::vector<std::string> FindSounds(const Content& content) {
    return content.List("music/sounds", ".xml");
}

void BakeSounds(Job& job) {
    const std::optional<Element> root = LoadMarkup(job, job.Name());
    if (!root) return;
    for (const Element& sound : root->children) BakeSound(job, sound);
}

}  // namespace baker
