#include "game/services/audio/audio_engine.h"

#include "platform/chime/chime.h"
#include "platform/chime/mixer.h"

namespace tavrolo::AudioEngine {
namespace {

void SetMasterLevel(float level) {
    if (const auto mixer = platform::chime::MainMixer()) mixer->SetMasterLevel(level);
}

}  // namespace

void Init() {
    platform::chime::Startup();
}

void Shutdown() {
    platform::chime::Shutdown();
}

void Mute() {
    SetMasterLevel(0);
}

void Unmute() {
    SetMasterLevel(1);
}

}  // namespace tavrolo::AudioEngine
