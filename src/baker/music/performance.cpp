#include "baker/music/performance.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>

#include <fluidsynth.h>

#include "baker/score/harmony.h"

namespace baker {
namespace {

constexpr char kSoundFont[] = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr int kChannels = 32;
constexpr int kDrumBank = 128;

enum Controller { kPan = 10, kReverbSend = 91 };

/// A synthesizer on which voice n of a score has channel n.
class Synthesizer {
public:
    Synthesizer() {
        // The library sets up shared tables with its first synthesizer, and does not guard them.
        static std::mutex mutex;
        const std::lock_guard lock(mutex);
        const char* noDrivers[] = {nullptr};
        fluid_audio_driver_register(noDrivers);

        settings.reset(new_fluid_settings());
        fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings.get(), "synth.midi-channels", kChannels);
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.6);
        fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
        fluid_settings_setnum(settings.get(), "synth.reverb.width", 1);
        fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.7);
        synth.reset(new_fluid_synth(settings.get()));
        font = fluid_synth_sfload(synth.get(), kSoundFont, 0);
    }

    bool Select(int channel, const Voice& voice) {
        const int bank = voice.drumKey >= 0 ? kDrumBank : 0;
        return fluid_synth_program_select(synth.get(), channel, font, bank, voice.program) == FLUID_OK;
    }

    void Set(int channel, Controller controller, int value) { fluid_synth_cc(synth.get(), channel, controller, value); }

    void TurnDown(int channel, double decibels) {
        fluid_synth_set_gen(synth.get(), channel, GEN_ATTENUATION, static_cast<float>(decibels * 10));
    }

    /// Velocity 0 releases the key.
    void Press(int channel, int key, int velocity) { fluid_synth_noteon(synth.get(), channel, key, velocity); }

    void Silence() { fluid_synth_all_sounds_off(synth.get(), -1); }
    void EnableReverb(bool enabled) { fluid_synth_reverb_on(synth.get(), -1, enabled); }

    void Render(std::span<StereoFrame> frames) {
        if (frames.empty()) return;
        fluid_synth_write_float(synth.get(), static_cast<int>(frames.size()), frames.data(), 0, 2, frames.data(), 1, 2);
    }

private:
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth{nullptr, delete_fluid_synth};
    int font = FLUID_FAILED;
};

/// The loudest tenth of a second of one typical note, in decibels.
double TryOut(Synthesizer& synthesizer, int channel, const Voice& voice) {
    constexpr int kVelocity = 112;
    constexpr int kWindows = 5;
    Audio window(FramesIn(0.1));
    double loudest = 0;
    synthesizer.Press(channel, voice.drumKey >= 0 ? voice.drumKey : NearestKey(4, voice.octave), kVelocity);
    for (int i = 0; i < kWindows; ++i) {
        synthesizer.Render(window);
        double energy = 0;
        for (const StereoFrame& frame : window) energy += frame.left * frame.left + frame.right * frame.right;
        loudest = std::max(loudest, energy);
    }
    synthesizer.Silence();
    synthesizer.Render(window);
    return 10 * std::log10(loudest);
}

bool SoundCheck(Job& job, Synthesizer& synthesizer, std::span<const Voice> voices) {
    synthesizer.EnableReverb(false);
    std::vector<double> excess;
    for (int channel = 0; channel < std::ssize(voices); ++channel) {
        const Voice& voice = voices[channel];
        const bool exists = synthesizer.Select(channel, voice);
        if (exists) excess.push_back(TryOut(synthesizer, channel, voice) - voice.level);
        if (!exists || !std::isfinite(excess.back())) {
            return job.Fail({job.Name()}, "the sound font has nothing for the voice \"" + voice.name + "\"");
        }
    }
    for (int channel = 0; channel < std::ssize(voices); ++channel) {
        synthesizer.TurnDown(channel, excess[channel] - std::ranges::min(excess));
        synthesizer.Set(channel, kPan, 64 + voices[channel].pan * 63 / 100);
        synthesizer.Set(channel, kReverbSend, voices[channel].reverb * 127 / 100);
    }
    synthesizer.EnableReverb(true);
    return true;
}

struct KeyEvent {
    size_t frame = 0;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

std::vector<KeyEvent> KeyEventsOf(const Score& score) {
    // Lets a repeated note be heard as a new one.
    constexpr double kBreathSeconds = 0.02;
    std::vector<KeyEvent> events;
    for (const Note& note : score.notes) {
        events.push_back({FramesIn(score.SecondsAt(note.tick)), note.voice, note.key, note.velocity});
        // A drum is never released: some kits would cut their cymbals short.
        if (score.voices[note.voice].drumKey >= 0) continue;
        events.push_back({FramesIn(score.SecondsAt(note.tick + note.ticks) - kBreathSeconds), note.voice, note.key, 0});
    }
    std::ranges::stable_sort(events, {}, &KeyEvent::frame);
    return events;
}

}  // namespace

std::optional<Audio> Perform(Job& job, const Score& score, double seconds) {
    if (!job.Exists(kSoundFont)) job.Fail({job.Name()}, std::string("the sound font is missing: ") + kSoundFont);
    if (score.voices.size() > kChannels) job.Fail({job.Name()}, "there are too many voices");
    if (job.Failed()) return std::nullopt;

    Synthesizer synthesizer;
    if (!SoundCheck(job, synthesizer, score.voices)) return std::nullopt;

    Audio audio(FramesIn(seconds));
    size_t done = 0;
    for (const KeyEvent& event : KeyEventsOf(score)) {
        if (event.frame >= audio.size()) break;
        synthesizer.Render(std::span(audio).subspan(done, event.frame - done));
        done = event.frame;
        synthesizer.Press(event.channel, event.key, event.velocity);
    }
    synthesizer.Render(std::span(audio).subspan(done));
    return audio;
}

}  // namespace baker
