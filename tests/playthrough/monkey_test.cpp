// A monkey plays the real game with random keys, clicks and pads, plugging pads in and out as it goes. Whatever it
// does, the game must not crash, hang, leak or report. Each seed gives the same run on every machine, however slowly
// the game's workers load: the monkey waits out every change of state.
//
// By default three seeds play a short while each, which is enough for every check and the thread sanitizer, and each
// of them must reach a dance. For a long run, set KESTRAVA_MONKEY_SECONDS to the game time of each run and
// KESTRAVA_MONKEY_SEEDS to a list such as "7,8,9".

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "engine/foundation/worker_thread.h"
#include "game/dance/state/dance_state.h"
#include "platform/input/input_collector.h"
#include "platform/window/clock.h"
#include "playthrough/playthrough.h"

namespace tavrolo {
namespace {

using platform::Input;

/// The keys that the game listens to, and some that it does not. Quitting is a key like any other.
constexpr Key kKeys[] = {Key::Return, Key::Escape, Key::Space, Key::Up,   Key::Down,    Key::Left,   Key::Right,
                         Key::Tab,    Key::A,      Key::S,     Key::D,    Key::W,       Key::Z,      Key::Backspace,
                         Key::F1,     Key::F4,     Key::F10,   Key::Home, Key::LeftAlt, Key::Digit1, Key::Delete};

class Monkey : public Playthrough {
protected:
    /// Plays `seconds` of game time, relaunching the game whenever the monkey has quit it, and gives the number of
    /// frames in which a dance was on top.
    int Play(uint32_t seed, float seconds) {
        random.seed(seed);
        held.clear();
        pads.clear();
        // Each seed starts as a new player, whichever seeds ran before it.
        for (const char* folder : {"config", "data"}) std::filesystem::remove_all(PathOf(folder));
        Launch({}, {.width = 1280, .height = 720, .graphics = false});
        const int frames = static_cast<int>(seconds / ApplicationDriver::kFrameTime);
        int danceFrames = 0;
        // A change of state that lasts a minute of game time is a hang.
        constexpr int kLongestChange = static_cast<int>(60 / ApplicationDriver::kFrameTime);
        int changeFrames = 0;
        for (int frame = 0; frame < frames && !HasFailure();) {
            if (Application().WantsQuit()) {
                Launch({}, {.width = 1280, .height = 720, .graphics = false});
                pads.clear();
            }
            if (Application().IsChangingState()) {
                if (++changeFrames > kLongestChange) ADD_FAILURE() << "The game has been changing state for a minute.";
                StepThroughChange();
                continue;
            }
            changeFrames = 0;
            Act();
            Game().Step();
            if (Top<DanceState>()) ++danceFrames;
            // Drawing too, now and then, so that every screen is drawn in whatever state the monkey left it.
            if (frame % 600 == 0) Game().Capture();
            ++frame;
        }
        Quit();
        return danceFrames;
    }

private:
    /// While the game changes state, its workers load in real time, however fast frames are stepped. A frame is only
    /// stepped once they are idle, and the monkey keeps its hands still, so that a change lasts as many frames in
    /// every run and the monkey then meets the same screen in the same state.
    void StepThroughChange() {
        constexpr double kPatienceWithWorkers = 120;
        const double giveUpAt = platform::MonotonicSeconds() + kPatienceWithWorkers;
        while (WorkerThread::CountRunningJobs() > 0) {
            if (platform::MonotonicSeconds() > giveUpAt) {
                ADD_FAILURE() << "The workers did not finish loading within " << kPatienceWithWorkers << " s.";
                return;
            }
            platform::SleepSeconds(0.001);
        }
        Game().Step();
    }

    int Roll(int sides) { return static_cast<int>(random() % static_cast<uint32_t>(sides)); }

    /// Most frames pass untouched, as they do for a person; a held key or button is let go some frames later.
    void Act() {
        const int roll = Roll(100);
        if (roll < 8) {
            const Key key = kKeys[Roll(std::size(kKeys))];
            Input().SetKey(key, true);
            held.push_back([key] { Input().SetKey(key, false); });
        } else if (roll < 12) {
            Input().MoveMouseTo(static_cast<float>(Roll(1280)), static_cast<float>(Roll(720)));
        } else if (roll < 15) {
            const auto button = static_cast<MouseButton>(Roll(100) < 90 ? 0 : 1 + Roll(2));
            Input().SetMouseButton(button, true);
            held.push_back([button] { Input().SetMouseButton(button, false); });
        } else if (roll < 16) {
            Input().TurnWheel(static_cast<float>(Roll(3) - 1));
        } else if (roll < 24 && !pads.empty()) {
            const int pad = pads[Roll(static_cast<int>(pads.size()))];
            const auto button = static_cast<platform::PadButton>(Roll(static_cast<int>(platform::PadButton::Count)));
            Input().SetPadButton(pad, button, true);
            held.push_back([pad, button] { Input().SetPadButton(pad, button, false); });
        } else if (roll < 25 && !pads.empty()) {
            const int pad = pads[Roll(static_cast<int>(pads.size()))];
            const auto axis = static_cast<platform::PadAxis>(Roll(static_cast<int>(platform::PadAxis::Count)));
            Input().SetPadAxis(pad, axis, static_cast<float>(Roll(201) - 100) / 100);
        } else if (roll == 25 && Roll(8) == 0) {
            PlugOrUnplug();
        }
        if (!held.empty() && Roll(4) == 0) {
            const size_t which = static_cast<size_t>(Roll(static_cast<int>(held.size())));
            held[which]();
            held.erase(held.begin() + static_cast<ptrdiff_t>(which));
        }
    }

    void PlugOrUnplug() {
        if (!pads.empty() && Roll(2) == 0) {
            const size_t which = static_cast<size_t>(Roll(static_cast<int>(pads.size())));
            Input().DisconnectPad(pads[which]);
            pads.erase(pads.begin() + static_cast<ptrdiff_t>(which));
            return;
        }
        const int slot = Input().ConnectPad(Roll(2) ? platform::PadType::DanceMat : platform::PadType::Gamepad);
        if (slot >= 0) pads.push_back(slot);
    }

    std::mt19937 random;
    std::vector<int> pads;
    std::vector<std::function<void()>> held;
};

// Seeds whose short runs reach a dance and play it for a while, so that checks of a short run cover the dance too.
constexpr char kDancingSeeds[] = "9,11,18";
constexpr float kShortRun = 120;

std::vector<uint32_t> SeedsToPlay() {
    std::vector<uint32_t> seeds;
    const char* given = std::getenv("KESTRAVA_MONKEY_SEEDS");
    std::istringstream list(given ? given : kDancingSeeds);
    for (std::string seed; std::getline(list, seed, ',');) seeds.push_back(static_cast<uint32_t>(std::stoul(seed)));
    return seeds;
}

float SecondsOfEachRun() {
    const char* seconds = std::getenv("KESTRAVA_MONKEY_SECONDS");
    return seconds ? std::stof(seconds) : kShortRun;
}

TEST_F(Monkey, RandomInputBreaksNothingOnAnyThread) {
    const bool mustDance = !std::getenv("KESTRAVA_MONKEY_SEEDS") && SecondsOfEachRun() >= kShortRun;
    for (const uint32_t seed : SeedsToPlay()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int danceFrames = Play(seed, SecondsOfEachRun());
        if (mustDance) {
            EXPECT_GT(danceFrames, 0) << "The monkey never reached a dance.";
        }
    }
}

}  // namespace
}  // namespace tavrolo
