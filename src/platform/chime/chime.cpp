#include "platform/chime/chime.h"

#include "platform/chime/mixer.h"
#include "platform/chime/output.h"

namespace platform::chime {
namespace {

struct State {
    Pacing pacing = Pacing::RealTime;
    std::shared_ptr<Mixer> mixer;
    std::unique_ptr<Output> output;
};

State& Chime() {
    static State state;
    return state;
}

}  // namespace

void SetPacing(Pacing pacing) {
    Chime().pacing = pacing;
}

void Startup() {
    State& chime = Chime();
    if (chime.mixer) return;
    chime.mixer = std::make_shared<Mixer>();
    if (chime.pacing == Pacing::RealTime) chime.output = std::make_unique<Output>(*chime.mixer);
}

void Shutdown() {
    Chime().output.reset();
    Chime().mixer.reset();
}

std::shared_ptr<Mixer> MainMixer() {
    return Chime().mixer;
}

void Step(double seconds) {
    if (Chime().mixer && !Chime().output) Chime().mixer->Advance(seconds);
}

}  // namespace platform::chime
