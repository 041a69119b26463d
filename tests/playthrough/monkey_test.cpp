// A monkey plays the real game with random keys, clicks and pads, plugging pads in and out as it goes. Whatever it
// does, the game must not crash, hang, leak or report. Each seed gives the same run on every machine.
//
// By default each seed plays a short while, which is enough for every check and the thread sanitizer. For a long
// run, set KESTRAVA_MONKEY_SECONDS to the game time of each run and KESTRAVA_MONKEY_SEEDS to a list such as "7,8,9".

#include <cstdlib>
#include <random>
#include <sstream>

#include "platform/input/input_collector.h"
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
    /// Plays `seconds` of game time, relaunching the game whenever the monkey has quit it.
    void Play(uint32_t seed, float seconds) {
        random.seed(seed);
        Launch({}, {.width = 1280, .height = 720, .graphics = false});
        const int frames = static_cast<int>(seconds / ApplicationDriver::kFrameTime);
        for (int frame = 0; frame < frames && !HasFailure(); ++frame) {
            if (Application().WantsQuit()) {
                Launch({}, {.width = 1280, .height = 720, .graphics = false});
                pads.clear();
            }
            Act();
            Game().Step();
            // Drawing too, now and then, so that every screen is drawn in whatever state the monkey left it.
            if (frame % 600 == 0) Game().Capture();
        }
        Quit();
    }

private:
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

std::vector<uint32_t> SeedsToPlay() {
    std::vector<uint32_t> seeds;
    std::istringstream list(std::getenv("KESTRAVA_MONKEY_SEEDS") ? std::getenv("KESTRAVA_MONKEY_SEEDS") : "1,2,3");
    for (std::string seed; std::getline(list, seed, ',');) seeds.push_back(static_cast<uint32_t>(std::stoul(seed)));
    return seeds;
}

float SecondsOfEachRun() {
    const char* seconds = std::getenv("KESTRAVA_MONKEY_SECONDS");
    return seconds ? std::stof(seconds) : 120;
}

TEST_F(Monkey, RandomInputBreaksNothingOnAnyThread) {
    for (const uint32_t seed : SeedsToPlay()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Play(seed, SecondsOfEachRun());
    }
}

}  // namespace
}  // namespace tavrolo
