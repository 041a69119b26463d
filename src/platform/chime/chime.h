#pragma once

#include <memory>

/// Chime, the sound mixer. This header runs the program's one mixer; sounds are `Voice`s on it. Start-up and shut-down
/// belong to the main thread, while no other thread is opening sounds.
namespace platform::chime {

class Mixer;

enum class Pacing {
    RealTime,  ///< Plays on the sound device, or keeps time in silence when there is none.
    Stepped,   ///< No device and no thread: time passes only in `Step` and `Mixer::Mix`.
};

/// Takes effect at the next `Startup`.
void SetPacing(Pacing pacing);

void Startup();
/// Voices that are still open fall silent, and stay safe to use.
void Shutdown();

/// Null unless started.
std::shared_ptr<Mixer> MainMixer();

/// Lets time pass on a stepped mixer. Does nothing otherwise.
void Step(double seconds);

}  // namespace platform::chime
