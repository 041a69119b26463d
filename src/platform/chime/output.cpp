#include "platform/chime/output.h"

#include <chrono>

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "platform/system/fatal.h"

namespace platform::chime {
namespace {

// 12 ms: short against the judging window, long enough for a busy desktop.
constexpr int kBufferFrames = 512;
constexpr std::chrono::milliseconds kFeedInterval{20};
// Without a device this is also the grain of every position.
constexpr std::chrono::milliseconds kSilentInterval{2};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The sound library says on standard error why each device that it tries is missing, though a machine without sound
/// is no fault here: the mixer then keeps the time in silence. Our own reports do not pass through it.
void DropSoundLibraryMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                             const char* /*format*/, ...) {}

void FillBuffer(void* mixer, Uint8* bytes, int size) {
    const std::size_t count = static_cast<std::size_t>(size) / sizeof(Frame);
    static_cast<Mixer*>(mixer)->MixForDevice({reinterpret_cast<Frame*>(bytes), count});
}

}  // namespace

Output::Output(Mixer& mixer) : mixer(mixer) {
    OpenDevice();
    feeder = StartThread("Chime", [this] { Run(); });
}

Output::~Output() {
    stopping = true;
    feeder.join();
    if (device) SDL_CloseAudioDevice(device);
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Output::OpenDevice() {
    snd_lib_error_set_handler(DropSoundLibraryMessage);
    subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted) return;

    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = FillBuffer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!device) return;

    // A buffer is asked for while the one before it is still playing.
    mixer.SetDeviceTiming(obtained.samples, Now);
    SDL_PauseAudioDevice(device, 0);
}

bool Output::DeviceIsPlaying() const {
    return device && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING;
}

void Output::Run() {
    while (!stopping && DeviceIsPlaying()) {
        mixer.FeedStreams();
        std::this_thread::sleep_for(kFeedInterval);
    }

    if (device) SDL_PauseAudioDevice(device, 1);
    mixer.SetDeviceTiming(0, nullptr);
    for (double last = Now(); !stopping;) {
        std::this_thread::sleep_for(kSilentInterval);
        const double now = Now();
        mixer.Advance(now - last);
        last = now;
    }
}

}  // namespace platform::chime
