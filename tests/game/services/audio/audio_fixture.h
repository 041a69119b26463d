#pragma once

#include "engine/data/files/path.h"
#include "game/services/audio/audio_engine.h"
#include "game/services/engine_names.h"
#include "platform/chime/chime.h"
#include "platform/chime/mixer.h"
#include "support/sandbox.h"
#include "support/sound_files.h"

namespace tavrolo {

/// A stepped mixer over a folder of sounds. Each sound is one constant sample value, so what is heard tells which
/// sounds play and how loud.
class AudioFixture : public SandboxTest {
protected:
    using Frame = platform::chime::Frame;
    static constexpr int kRate = 1000;

    AudioFixture() {
        platform::chime::SetPacing(platform::chime::Pacing::Stepped);
        AudioEngine::Init();
    }

    ~AudioFixture() override { AudioEngine::Shutdown(); }

    /// `name` lies below the audio folder. Returns the path by which the game knows the file.
    String WriteSound(const std::string& name, int value, int milliseconds = 1000) {
        WriteFile("DvdPc/common/audio/" + CanonicalPath(name),
                  test::MonoWavFile(std::vector<std::int16_t>(milliseconds, value), kRate));
        return "[CP]/Audio/" + name;
    }

    /// Plays 10 ms, by when a change of level has settled.
    static Frame Listen() {
        Frame frames[platform::chime::kOutputRate / 100];
        platform::chime::MainMixer()->Mix(frames);
        return std::end(frames)[-1];
    }

    static int Heard() { return Listen().left; }
    static void Pass(double seconds) { platform::chime::Step(seconds); }
};

}  // namespace tavrolo
