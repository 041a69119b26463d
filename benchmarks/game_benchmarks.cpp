/// The real game in a dance, at 1024 x 576 on the software rasteriser: two dancers on one stage, the audience, and the
/// bonus. Player one hits every step and starts the bonus whenever it is full. The whole song is danced, every frame
/// drawn; from the first frame in which a bonus runs, each frame's update, the issuing of its draws and presenting it
/// (where the rasteriser does its work) are timed apart, over a fixed number of frames; one case a stage.
///
/// Counters: the 50th and 99th percentiles of the update and of issuing the draws, in milliseconds; the 99th of the
/// processor time of the update, which waiting for a core leaves out; the 99th of the update and issuing together
/// without the time spent inside the graphics driver's calls, by the wall clock (`own_p99_ms`) and by the main
/// thread's processor time (`own_cpu_p50_ms`, `own_cpu_p99_ms`); the most draw calls and driver calls in a frame, and
/// what one read of the processor clock costs; the frames in which a bonus was running, the seconds of the song danced
/// before the count and in all; textures uploaded, shaders linked, and files looked for and read by the main thread
/// while the song played; the seconds from starting the game straight into the dance until it shows; and the resident
/// memory at the end and at its most during the case, in megabytes. Under the do-nothing driver (`GALLIUM_NOOP`) the
/// two tell nothing of the game: that driver keeps the storage of every buffer filled again at another size, and of
/// textures, past the window's end, so that they grow with every frame drawn and with every case.

#include "game_benchmarks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/data/cast/cast_tree.h"
#include "engine/data/messages/message_server.h"
#include "engine/foundation/log.h"
#include "engine/render/device/pass_clock.h"
#include "engine/render/device/render_device.h"
#include "game/app/tavrolo_application.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/host/main_menu_state.h"
#include "game/frontend/startup/splash_screen_state.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/localization.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"
#include "game_sandbox.h"
#include "platform/chime/chime.h"
#include "platform/graphics/driver_clock.h"
#include "playthrough/scripted_dancer.h"
#include "support/application_driver.h"
#include "support/graphics_driver.h"
#include "wall_clock_frames.h"
#include "watched_files.h"

namespace bench {
namespace {

using namespace tavrolo;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Starts the count of the most resident memory again from what is resident now.
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The most that was resident since the last reset, or since the process started.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

DanceState* TopDance(TavroloApplication& application) {
    return dynamic_cast<DanceState*>(application.GetStates().GetTop());
}

/// Straight into a dance of `angels.wav` on `level`, for two players at one keyboard, at 1024 x 576.
EngineOptions DanceOptions(const char* level) {
    Localization::Instance().SetLanguage(Localization::FindLanguage("EN"));
    EngineOptions options = {.width = 1024, .height = 576, .bakedData = true};
    for (const std::string& parameter : {std::string("name=DanceState"), std::string("Song=angels.wav"),
                                         "Level=" + std::string(level), std::string("PlayerCount=2")}) {
        options.settings.push_back("Common/GameState/" + parameter);
    }
    return options;
}

void DanceOnStage(benchmark::State& state, const char* level) {
    Sandbox sandbox;
    const EngineOptions options = DanceOptions(level);
    ResetPeakResident();

    const Clock::time_point launched = Clock::now();
    ApplicationDriver driver(std::make_unique<TavroloApplication>(), options);
    auto& application = static_cast<TavroloApplication&>(driver.Application());
    WatchedFiles::Install();
    const bool entered = driver.RunUntil([&] { return TopDance(application) && !application.IsChangingState(); }, 60);
    const double loadSeconds = SecondsSince(launched);
    if (!entered) return state.SkipWithError("the dance did not start");
    // The stepped mixer mixes and decodes the music on the calling thread, work that the game's output thread does:
    // it is stepped before each frame's update, outside the times and unwatched.
    bool watching = false;
    const auto stepMixer = [&] {
        WatchedFiles::Watch(false);
        platform::chime::Step(ApplicationDriver::kFrameTime);
        WatchedFiles::Watch(watching);
    };
    // As in the game, every frame of the intro is drawn too, so that what is made at first use is made before the song.
    orvandel::RenderDevice& device = orvandel::RenderDevice::Instance();
    const auto frame = [&] {
        stepMixer();
        driver.Runner().Update(ApplicationDriver::kFrameTime);
        driver.Runner().Render();
        device.Present();
    };
    for (int i = 0; i < 120; ++i) frame();
    // Two players skip the intro each with their bonus key: Space and Return at one keyboard.
    const auto holdBonusKeys = [](bool down) {
        platform::Input().SetKey(Key::Space, down);
        platform::Input().SetKey(Key::Return, down);
    };
    holdBonusKeys(true);
    for (int i = 0; i < 3; ++i) frame();
    holdBonusKeys(false);
    for (int i = 0; i < 30 * 60 && TopDance(application)->GetPhase() != DancePhase::Dancing; ++i) frame();
    if (TopDance(application)->GetPhase() != DancePhase::Dancing) return state.SkipWithError("the song did not start");

    // What the main thread uploads, links, asks for and reads is watched from the song's start to its end, the frames
    // before the count among them, since the first bonus is what first shows its pictures and its message.
    const orvandel::RenderCounters atStart = device.GetCounters();
    const int askedBefore = WatchedFiles::Asked(), readsBefore = WatchedFiles::Reads();
    watching = true;
    WatchedFiles::Watch(true);
    const auto dancing = [&] {
        return TopDance(application) && TopDance(application)->GetPhase() == DancePhase::Dancing;
    };
    const auto bonusRunning = [&] {
        return std::ranges::any_of(TopDance(application)->GetControllers(),
                                   [](const auto& each) { return each->IsBonusActive(); });
    };
    // The bonus keys go down for one frame and up for the next while no bonus runs and a player's bonus is full, so
    // that each press is a fresh one.
    bool keysDown = false;
    const auto pressBonusWhenFull = [&] {
        const bool full = std::ranges::any_of(TopDance(application)->GetControllers(),
                                              [](const auto& each) { return each->GetBonusPower() >= 1; });
        keysDown = !keysDown && full && !bonusRunning();
        holdBonusKeys(keysDown);
    };
    // The frames are counted from the first in which a bonus runs; before it, the song is danced as in the game.
    int framesBefore = 0;
    while (dancing() && !bonusRunning()) {
        PressDueSteps();
        pressBonusWhenFull();
        frame();
        ++framesBefore;
    }
    if (!dancing()) return state.SkipWithError("no bonus started within the song");

    // Timing a call into the driver costs the main thread some processor time of its own, outside what is counted as
    // the driver's: with thousands of calls a frame, enough to matter, and so it is taken off once a call.
    const double lapOutsideNs = platform::DriverClock::Calibrate();
    const auto milliseconds = [](uint64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; };
    platform::DriverClock::Start();
    std::vector<double> updates, draws, presents, both, own, updateProcessor, ownProcessor, ownProcessorRaw;
    uint64_t mostDrawCalls = 0, mostDriverCalls = 0;
    int frames = 0, bonusFrames = 0;
    for (auto _ : state) {
        PressDueSteps();
        pressBonusWhenFull();
        stepMixer();
        const uint64_t driverBefore = platform::DriverClock::Nanoseconds();
        const uint64_t driverProcessorBefore = platform::DriverClock::ProcessorNanoseconds();
        const uint64_t driverCallsBefore = platform::DriverClock::Calls();
        const uint64_t processorBefore = platform::DriverClock::ThreadProcessorNow();
        const Clock::time_point start = Clock::now();
        driver.Runner().Update(ApplicationDriver::kFrameTime);
        const Clock::time_point updated = Clock::now();
        const uint64_t processorUpdated = platform::DriverClock::ThreadProcessorNow();
        const uint64_t callsBefore = device.GetCounters().drawCalls;
        driver.Runner().Render();
        const Clock::time_point drawn = Clock::now();
        const uint64_t processorDrawn = platform::DriverClock::ThreadProcessorNow();
        const double driverMs = milliseconds(platform::DriverClock::Nanoseconds() - driverBefore);
        const double driverProcessorMs =
            milliseconds(platform::DriverClock::ProcessorNanoseconds() - driverProcessorBefore);
        const uint64_t driverCalls = platform::DriverClock::Calls() - driverCallsBefore;
        mostDriverCalls = std::max(mostDriverCalls, driverCalls);
        device.Present();
        presents.push_back(SecondsSince(drawn) * 1000);
        updates.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
        draws.push_back(std::chrono::duration<double, std::milli>(drawn - updated).count());
        both.push_back(updates.back() + draws.back());
        own.push_back(both.back() - driverMs);
        updateProcessor.push_back(milliseconds(processorUpdated - processorBefore));
        ownProcessorRaw.push_back(milliseconds(processorDrawn - processorBefore) - driverProcessorMs);
        ownProcessor.push_back(ownProcessorRaw.back() - static_cast<double>(driverCalls) * lapOutsideNs / 1e6);
        mostDrawCalls = std::max(mostDrawCalls, device.GetCounters().drawCalls - callsBefore);
        ++frames;
        if (!dancing()) {
            state.SkipWithError("the song ended before the frames were counted");
            break;
        }
        bonusFrames += bonusRunning();
    }
    platform::DriverClock::Stop();
    // The rest of the song is danced and drawn as before, so that what it shows first is watched too.
    int framesAfter = 0;
    constexpr int kMostFramesAfter = 5 * 60 * 60;
    for (; dancing() && framesAfter < kMostFramesAfter; ++framesAfter) {
        PressDueSteps();
        pressBonusWhenFull();
        frame();
    }
    const orvandel::RenderCounters atEnd = device.GetCounters();
    watching = false;
    WatchedFiles::Watch(false);
    state.counters["files_asked"] = WatchedFiles::Asked() - askedBefore;
    state.counters["files_read"] = WatchedFiles::Reads() - readsBefore;
    state.counters["bonus_frames"] = bonusFrames;
    state.counters["song_s_before"] = framesBefore * ApplicationDriver::kFrameTime;
    state.counters["song_s_watched"] = (framesBefore + frames + framesAfter) * ApplicationDriver::kFrameTime;
    state.SetItemsProcessed(frames);
    state.counters["update_p50_ms"] = Percentile(updates, 0.5);
    state.counters["update_p99_ms"] = Percentile(updates, 0.99);
    state.counters["update_cpu_p99_ms"] = Percentile(updateProcessor, 0.99);
    state.counters["draw_p50_ms"] = Percentile(draws, 0.5);
    state.counters["draw_p99_ms"] = Percentile(draws, 0.99);
    state.counters["both_p99_ms"] = Percentile(both, 0.99);
    state.counters["own_p99_ms"] = Percentile(own, 0.99);
    state.counters["own_cpu_p50_ms"] = Percentile(ownProcessor, 0.5);
    state.counters["own_cpu_p99_ms"] = Percentile(ownProcessor, 0.99);
    state.counters["driver_calls"] = static_cast<double>(mostDriverCalls);
    state.counters["own_cpu_raw_p99_ms"] = Percentile(ownProcessorRaw, 0.99);
    state.counters["lap_outside_ns"] = lapOutsideNs;
    state.counters["present_p50_ms"] = Percentile(presents, 0.5);
    state.counters["draw_calls"] = static_cast<double>(mostDrawCalls);
    state.counters["uploads"] = static_cast<double>(atEnd.textureUploads - atStart.textureUploads);
    state.counters["links"] = static_cast<double>(atEnd.shaderLinks - atStart.shaderLinks);
    state.counters["start_to_dance_s"] = loadSeconds;
    state.counters["rss_mb"] = ResidentMegabytes();
    state.counters["rss_peak_mb"] = PeakResidentMegabytes();
}

/// Where the driver's work of a frame goes, pass by pass, with the bonus running. To come there sooner, the song is
/// danced undrawn until the first bonus runs; some frames are drawn then before the count starts, so that what is made
/// at first use is made. Each counted frame waits for the driver at the end of every pass (`PassClock`), which costs
/// what the driver would otherwise overlap. Each pass's processor time on the main thread a frame, which is all its
/// work when the rasteriser draws on the calling thread (`LP_NUM_THREADS=0`), and its real time are printed on the
/// error stream; the counters are their sums, `passes_cpu_ms` and `passes_ms`. Every twentieth counted frame is kept as
/// a screenshot, "passes_<level>_<frame>.png", to compare the pictures of one version of the game with another's.
void PassesOnStage(benchmark::State& state, const char* level) {
    Sandbox sandbox;
    ApplicationDriver driver(std::make_unique<TavroloApplication>(), DanceOptions(level));
    auto& application = static_cast<TavroloApplication&>(driver.Application());
    const auto dance = [&] { return TopDance(application); };
    if (!driver.RunUntil([&] { return dance() && !application.IsChangingState(); }, 60)) {
        return state.SkipWithError("the dance did not start");
    }
    orvandel::RenderDevice& device = orvandel::RenderDevice::Instance();
    const auto step = [&](bool drawn) {
        platform::chime::Step(ApplicationDriver::kFrameTime);
        driver.Runner().Update(ApplicationDriver::kFrameTime);
        if (!drawn) return;
        driver.Runner().Render();
        device.Present();
    };
    const auto controllersWhere = [&](auto test) { return std::ranges::any_of(dance()->GetControllers(), test); };
    const auto bonusRunning = [&] { return controllersWhere([](const auto& each) { return each->IsBonusActive(); }); };
    // Both players skip the intro with their bonus keys, Space and Return, which later start a bonus when one is full.
    bool keysDown = false;
    const auto holdBonusKeys = [&](bool down) {
        keysDown = down;
        platform::Input().SetKey(Key::Space, down);
        platform::Input().SetKey(Key::Return, down);
    };
    for (int i = 0; i < 30 * 60 && dance()->GetPhase() != DancePhase::Dancing; ++i) {
        holdBonusKeys(i >= 120 && i < 123);
        step(i < 120);
    }
    const auto play = [&](bool drawn) {
        PressDueSteps();
        const bool full = controllersWhere([](const auto& each) { return each->GetBonusPower() >= 1; });
        holdBonusKeys(!keysDown && full && !bonusRunning());
        step(drawn);
    };
    while (dance()->GetPhase() == DancePhase::Dancing && !bonusRunning()) play(false);
    if (!bonusRunning()) return state.SkipWithError("no bonus started within the song");
    constexpr int kFramesBeforeCount = 30;
    for (int i = 0; i < kFramesBeforeCount; ++i) play(true);

    constexpr int kFramesBetweenScreenshots = 20;
    int frames = 0;
    orvandel::PassClock::Start();
    for (auto _ : state) {
        PressDueSteps();
        const bool full = controllersWhere([](const auto& each) { return each->GetBonusPower() >= 1; });
        holdBonusKeys(!keysDown && full && !bonusRunning());
        platform::chime::Step(ApplicationDriver::kFrameTime);
        driver.Runner().Update(ApplicationDriver::kFrameTime);
        orvandel::PassClock::Restart();
        driver.Runner().Render();
        if (frames % kFramesBetweenScreenshots == 0) {
            SaveScreenshot("passes_" + std::string(level) + "_" + std::to_string(frames),
                           device.ReadPixels(*device.GetMainWindow().GetTexture()));
            // The picture's read-back is not the next pass's work.
            orvandel::PassClock::Restart();
        }
        device.Present();
        device.EndPass("present");
        ++frames;
        if (!bonusRunning()) {
            state.SkipWithError("the bonus ended before the frames were counted");
            break;
        }
    }
    orvandel::PassClock::Stop();
    double processor = 0, wall = 0;
    std::fprintf(stderr, "%s, ms a frame: %-24s %9s %9s\n", level, "pass", "processor", "wall");
    for (const orvandel::PassClock::Pass& pass : orvandel::PassClock::Passes()) {
        std::fprintf(stderr, "%-40s %9.2f %9.2f\n", pass.name.c_str(), pass.processorMs / frames, pass.wallMs / frames);
        processor += pass.processorMs;
        wall += pass.wallMs;
    }
    std::fprintf(stderr, "%-40s %9.2f %9.2f\n", "all", processor / frames, wall / frames);
    state.counters["passes_cpu_ms"] = processor / frames;
    state.counters["passes_ms"] = wall / frames;
    state.SetItemsProcessed(frames);
}

bool AtTitle(TavroloApplication& application) {
    auto* menu = dynamic_cast<MainMenuState*>(application.GetStates().GetTop());
    return menu && !application.IsChangingState() && menu->GetHost().GetCurrentScreen() == ScreenId::MainMenu &&
           !menu->GetHost().IsChangingScreen();
}

int SongIndex(const char* name) {
    const SongList& songs = SongList::Instance();
    for (int i = 0; i < songs.GetSongCount(); ++i) {
        if (songs.GetSong(i).name == name) return i;
    }
    return -1;
}

double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

/// Notes when a switch of state was last asked for.
class SwitchRequests : public orvandel::MessageListener {
public:
    SwitchRequests() {
        orvandel::MessageServer& messages = orvandel::MessageServer::Instance();
        messages.AddListener(this, messages.GetMessageId("GameState/"));
    }

    bool OnMessage(orvandel::MessageId id, const orvandel::Variant&) override {
        if (orvandel::IsMessage(id, kSwitchStateMessage)) last = WallClockFrames::Now();
        return false;
    }

    std::optional<double> last;
};

/// When a player sees a change of state happen, in seconds from the moment it was asked for, each at the end of a frame
/// presented: the screen black, the new state on the stack, the new state first showing through the fade back, and
/// the fade over with the new state settled.
struct ChangeTimes {
    double black = 0;
    /// Started, and drawn under the loading screen.
    double placed = 0;
    double shown = 0;
    double settled = 0;
};

/// Runs frames by the wall clock until a state of the type is on top, the change is over and `settled` holds.
template <class NewState>
std::optional<ChangeTimes> TimeChange(
    WallClockFrames& frames, const TavroloApplication& application, double since,
    const std::function<bool()>& settled = [] { return true; }) {
    constexpr double kPatience = 60;
    ChangeTimes times;
    const auto note = [&](double& time, bool now, double presented) {
        if (time == 0 && now) time = presented - since;
    };
    while (WallClockFrames::Now() < since + kPatience) {
        const double presented = frames.Frame();
        const bool hidden = application.GetLoadingScreen().HidesStates();
        const bool onTop = dynamic_cast<const NewState*>(application.GetStates().GetTop()) != nullptr;
        note(times.black, hidden, presented);
        note(times.shown, onTop && !hidden, presented);
        note(times.placed, onTop, presented);
        if (onTop && !application.IsChangingState() && settled()) {
            times.settled = presented - since;
            return times;
        }
    }
    return std::nullopt;
}

/// From launching the game to the title page, as a player sees it, with the logos left out: from launching to the
/// first logo drawn, and from the logos' asking for the menu to the title showing.
std::optional<double> TimeStartToTitle(ApplicationDriver& driver, double launched) {
    auto& application = static_cast<TavroloApplication&>(driver.Application());
    WallClockFrames frames(driver);
    const std::optional<double> toLogos = frames.Until(
        [&] { return dynamic_cast<SplashScreenState*>(application.GetStates().GetTop()) != nullptr; }, launched);
    if (!toLogos) return std::nullopt;
    // The logos are skipped as soon as they allow, with a fresh press every other frame.
    SwitchRequests requests;
    for (bool down = true; !requests.last && WallClockFrames::Now() < launched + 60; down = !down) {
        platform::Input().SetKey(Key::Space, down);
        frames.Frame();
    }
    platform::Input().SetKey(Key::Space, false);
    if (!requests.last) return std::nullopt;
    const std::optional<ChangeTimes> toTitle =
        TimeChange<MainMenuState>(frames, application, *requests.last, [&] { return AtTitle(application); });
    if (!toTitle) return std::nullopt;
    std::fprintf(stderr,
                 "start: the first logo after %.2f s; the title showing %.2f s and settled %.2f s after the logos\n",
                 *toLogos, toTitle->shown, toTitle->settled);
    return *toLogos + toTitle->shown;
}

/// The frames in which a player's press or choice is taken, before it: so that the wall clock's frames keep the pace
/// that they had.
void RunIn(WallClockFrames& frames) {
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i) frames.Frame();
}

/// From the logos to the title page, then into a dance and back to the menu, round after round in one process: the
/// menu starts each dance as choosing a song does, and each is left by the pause menu a second into the song. The
/// changes of state run by the wall clock with every frame drawn, as in the game; the rest is stepped, drawing a few
/// frames of the intro and of the song, so that what the renderer makes is made. Prints each round's times and the
/// resident memory after it. Counters: the seconds to the title (the logos left out), into the dance and back, each to
/// the first frame in which the new state shows through the fade (the median and the slowest round) and to the end of
/// the fade; the resident memory after the first round, after the last, and at its most; and the load average at the
/// start and the end.
void DanceRounds(benchmark::State& state, std::vector<std::string> levels, int rounds) {
    Sandbox sandbox;
    Localization::Instance().SetLanguage(Localization::FindLanguage("EN"));
    const EngineOptions options = {.width = 1024, .height = 576, .bakedData = true};
    ResetPeakResident();
    const double loadAtStart = LoadAverage();
    // As for a player, the driver keeps what it compiled in an earlier run. Without it, every stage's first frame
    // compiles its shaders for the states that they are drawn with, which on the software rasteriser takes seconds.
    const std::filesystem::path shaderCache = std::filesystem::temp_directory_path() / "kestrava-bench-shader-cache";
    const bool cacheWasEmpty = !std::filesystem::exists(shaderCache) || std::filesystem::is_empty(shaderCache);
    KeepDriverShaderCache(shaderCache.string());

    const double launched = WallClockFrames::Now();
    ApplicationDriver driver(std::make_unique<TavroloApplication>(), options);
    auto& application = static_cast<TavroloApplication&>(driver.Application());
    const std::optional<double> toTitle = TimeStartToTitle(driver, launched);
    if (!toTitle) return state.SkipWithError("no title page");
    const int song = SongIndex("angels.wav");
    if (song < 0) return state.SkipWithError("no song angels.wav");

    orvandel::RenderDevice& device = orvandel::RenderDevice::Instance();
    const auto frame = [&](bool drawn) {
        driver.Step();
        if (!drawn) return;
        driver.Runner().Render();
        device.Present();
    };
    WallClockFrames frames(driver);
    std::vector<double> toDance, toDanceSettled, toMenu, toMenuSettled;
    double firstMegabytes = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const std::string& level = levels[static_cast<size_t>(round) % levels.size()];
            // The song list gives every song its own stage; a dance on another is asked for as the menu asks.
            GameLogic::Instance().SetRound(0);
            RunIn(frames);
            const double asked = WallClockFrames::Now();
            RequestSwitch(GameStateParameters("DanceState")
                              .SetString("Level", level.c_str())
                              .SetString("Song", SongList::Instance().GetSong(song).name));
            const std::optional<ChangeTimes> intoDance = TimeChange<DanceState>(frames, application, asked);
            if (!intoDance) return state.SkipWithError("the dance did not start");
            toDance.push_back(intoDance->shown);
            toDanceSettled.push_back(intoDance->settled);

            for (int i = 0; i < 60; ++i) frame(i % 15 == 0);
            platform::Input().SetKey(Key::Return, true);
            frame(false);
            platform::Input().SetKey(Key::Return, false);
            for (int i = 0; i < 60 * 60 && TopDance(application)->GetPhase() != DancePhase::Dancing; ++i) frame(false);
            if (TopDance(application)->GetPhase() != DancePhase::Dancing) return state.SkipWithError("no song");
            for (int i = 0; i < 60; ++i) frame(i % 15 == 0);

            driver.Tap(Key::Escape);
            RunIn(frames);
            const double left = WallClockFrames::Now();
            orvandel::MessageServer::Instance().SendMessage("Menu/IngamePause/BackMainMenu/continue");
            const std::optional<ChangeTimes> backToMenu =
                TimeChange<MainMenuState>(frames, application, left, [&] { return AtTitle(application); });
            if (!backToMenu) return state.SkipWithError("no menu");
            toMenu.push_back(backToMenu->shown);
            toMenuSettled.push_back(backToMenu->settled);

            const double megabytes = ResidentMegabytes();
            if (round == 0) firstMegabytes = megabytes;
            std::fprintf(
                stderr,
                "round %d on %s: into the dance black %.2f, started %.2f, shown %.2f, settled %.2f s; back black %.2f, "
                "started %.2f, shown %.2f, settled %.2f s; resident %.0f MB; load %.0f\n",
                round + 1, level.c_str(), intoDance->black, intoDance->placed, intoDance->shown, intoDance->settled,
                backToMenu->black, backToMenu->placed, backToMenu->shown, backToMenu->settled, megabytes,
                LoadAverage());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(toDance.size()));
    state.counters["start_to_title_s"] = *toTitle;
    state.counters["menu_to_dance_p50_s"] = Percentile(toDance, 0.5);
    state.counters["menu_to_dance_max_s"] = Percentile(toDance, 1);
    state.counters["menu_to_dance_settled_p50_s"] = Percentile(toDanceSettled, 0.5);
    state.counters["dance_to_menu_p50_s"] = Percentile(toMenu, 0.5);
    state.counters["dance_to_menu_max_s"] = Percentile(toMenu, 1);
    state.counters["dance_to_menu_settled_p50_s"] = Percentile(toMenuSettled, 0.5);
    state.counters["rss_first_mb"] = firstMegabytes;
    state.counters["rss_last_mb"] = ResidentMegabytes();
    state.counters["rss_peak_mb"] = PeakResidentMegabytes();
    state.counters["load_start"] = loadAtStart;
    state.counters["load_end"] = LoadAverage();
    state.counters["shader_cache_was_empty"] = cacheWasEmpty;
}

}  // namespace

void RegisterGameBenchmarks() {
    // 300 frames are 5 s of the song, which lasts longer; on the software rasteriser that is about a minute a stage.
    for (const char* level : {"ST1", "DC1", "AS1", "HS1", "TS1", "TU1", "YS1"}) {
        benchmark::RegisterBenchmark((std::string("Game/Dance/") + level).c_str(), DanceOnStage, level)
            ->Iterations(300)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Game/Passes/") + level).c_str(), PassesOnStage, level)
            ->Iterations(60)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // Fifty dances on one stage tell memory that leaks, which grows every round, from what the allocators keep after
    // the first; seven rounds of every stage, what each stage leaves behind.
    benchmark::RegisterBenchmark("Game/Rounds/ST1x50", DanceRounds, std::vector<std::string>{"ST1"}, 50)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    // One round a stage, for the times of loading alone.
    benchmark::RegisterBenchmark("Game/Rounds/Stagesx7", DanceRounds,
                                 std::vector<std::string>{"ST1", "DC1", "AS1", "HS1", "TS1", "TU1", "YS1"}, 7)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("Game/Rounds/Stagesx49", DanceRounds,
                                 std::vector<std::string>{"ST1", "DC1", "AS1", "HS1", "TS1", "TU1", "YS1"}, 49)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
}

}  // namespace bench
