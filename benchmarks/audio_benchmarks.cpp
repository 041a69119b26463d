/// The real game in a whole dance with its sound played in real time, to tell whether the streamed music ever runs dry:
/// two dancers on one stage and the audience, with player one pressing what is due and the bonus started whenever it
/// is full. The frames follow the wall clock, as in the game's own loop. The sound goes to the device that
/// `SDL_AUDIODRIVER` names, by default SDL's "dummy" one, which needs no sound card and takes its buffers at the pace
/// of one.
///
/// "Drawn" cases draw every frame at 1024 x 576 on the software rasteriser, as on a weak graphics card, which keeps
/// every core busy; their frames come too seldom to hit the steps, and so the bonus never fills. "Undrawn" ones issue
/// the draws to no driver and run at 60 frames a second or more, so that the steps are hit and the bonus runs.
///
/// Counters: `under_runs` (blocks of the mix in which the music had not been read far enough; target 0),
/// `least_ahead_ms` (the least music ready beyond the play head whenever the device asked for a buffer), `song_s`
/// (seconds of the song danced; a dance the players fail ends early), `bonus_s` (about how long a bonus ran),
/// `frames_per_s`, the files that the main thread looked for and read while the song played (`files_asked`,
/// `files_read`; the streams are read on the output thread), and the load average at the start and the end. An item
/// is a frame.

#include "audio_benchmarks.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/frame/frame_pacer.h"
#include "engine/render/device/render_device.h"
#include "game/app/tavrolo_application.h"
#include "game/dance/state/dance_state.h"
#include "game/services/rules/localization.h"
#include "game/services/song/song.h"
#include "game_sandbox.h"
#include "platform/chime/chime.h"
#include "platform/chime/mixer.h"
#include "playthrough/scripted_dancer.h"
#include "support/application_driver.h"
#include "watched_files.h"

namespace bench {
namespace {

using namespace tavrolo;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

DanceState* TopDance(TavroloApplication& application) {
    return dynamic_cast<DanceState*>(application.GetStates().GetTop());
}

void DanceWithTheSound(benchmark::State& state, const char* level, bool drawn) {
    // Without a sound card the default device would be none, and the game would keep time in silence.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Sandbox sandbox;
    Localization::Instance().SetLanguage(Localization::FindLanguage("EN"));
    EngineOptions options = {.width = 1024, .height = 576, .graphics = drawn, .bakedData = true, .realTimeSound = true};
    for (const std::string& parameter : {std::string("name=DanceState"), std::string("Song=angels.wav"),
                                         "Level=" + std::string(level), std::string("PlayerCount=2")}) {
        options.settings.push_back("Common/GameState/" + parameter);
    }

    ApplicationDriver driver(std::make_unique<TavroloApplication>(), options);
    auto& application = static_cast<TavroloApplication&>(driver.Application());
    const std::shared_ptr<platform::chime::Mixer> mixer = platform::chime::MainMixer();
    WatchedFiles::Install();
    if (!driver.RunUntil([&] { return TopDance(application) && !application.IsChangingState(); }, 60)) {
        return state.SkipWithError("the dance did not start");
    }

    // As the game's own loop does: each frame is as long as it took, and without vertical sync it is kept from
    // spinning.
    orvandel::RenderDevice& device = orvandel::RenderDevice::Instance();
    orvandel::FramePacer pacer;
    constexpr int kRefreshRate = 60;
    const auto frame = [&] {
        driver.Step(1, pacer.BeginFrame(Now()));
        driver.Runner().Render();
        device.Present();
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer.PauseAfterFrame(Now(), kRefreshRate)));
    };
    const auto holdBonusKeys = [](bool down) {
        platform::Input().SetKey(Key::Space, down);
        platform::Input().SetKey(Key::Return, down);
    };
    // Two seconds of the intro, then both players skip it with their bonus keys: Space and Return at one keyboard.
    for (const double until = Now() + 2; Now() < until;) frame();
    holdBonusKeys(true);
    for (int i = 0; i < 3; ++i) frame();
    holdBonusKeys(false);
    for (const double until = Now() + 60; Now() < until && TopDance(application)->GetPhase() != DancePhase::Dancing;) {
        frame();
    }
    if (TopDance(application)->GetPhase() != DancePhase::Dancing) return state.SkipWithError("the song did not start");

    const double loadAtStart = LoadAverage();
    const std::int64_t underRunsBefore = mixer->CountUnderRuns();
    const int askedBefore = WatchedFiles::Asked(), readsBefore = WatchedFiles::Reads();
    WatchedFiles::Watch(true);
    int frames = 0, bonusFrames = 0;
    double seconds = 0, songSeconds = 0;
    for (auto _ : state) {
        const double start = Now();
        // The bonus keys are held for a frame every two seconds: that starts the bonus whenever it is full.
        for (double bonusDue = start; TopDance(application)->GetPhase() == DancePhase::Dancing; ++frames) {
            songSeconds = Song::Instance().GetMusicTime();
            PressDueSteps();
            const bool bonusNow = Now() >= bonusDue;
            if (bonusNow) bonusDue += 2;
            holdBonusKeys(bonusNow);
            frame();
            const auto& controllers = TopDance(application)->GetControllers();
            bonusFrames += std::ranges::any_of(controllers, [](const auto& each) { return each->IsBonusActive(); });
        }
        seconds = Now() - start;
    }
    WatchedFiles::Watch(false);
    state.SetItemsProcessed(frames);
    state.counters["files_asked"] = WatchedFiles::Asked() - askedBefore;
    state.counters["files_read"] = WatchedFiles::Reads() - readsBefore;
    state.counters["under_runs"] = static_cast<double>(mixer->CountUnderRuns() - underRunsBefore);
    state.counters["least_ahead_ms"] = mixer->LeastReadAhead() * 1000;
    state.counters["song_s"] = songSeconds;
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["bonus_s"] = bonusFrames / (frames / seconds);
    state.counters["load_start"] = loadAtStart;
    state.counters["load_end"] = LoadAverage();
}

}  // namespace

void RegisterAudioBenchmarks() {
    for (const char* level : {"ST1", "DC1", "AS1", "HS1", "TS1", "TU1", "YS1"}) {
        for (const bool drawn : {true, false}) {
            const std::string name = std::string("Audio/Dance/") + level + (drawn ? "/Drawn" : "/Undrawn");
            benchmark::RegisterBenchmark(name.c_str(), DanceWithTheSound, level, drawn)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kSecond);
        }
    }
}

}  // namespace bench
