#include "game/stage/effects/fx_manager.h"
#include "game/stage/effects/glow_pattern_fx.h"
#include "game/stage/effects/light_shaft.h"
#include "game/stage/effects/particle_elements.h"
#include "game/stage/effects/particle_fx.h"
#include "game/stage/effects/stage_light.h"
#include "game/stage/effects/stage_setup.h"
#include "game/stage/effects/video_wall_fx.h"
#include "game/stage/level/elements/game_element_bin.h"

namespace tavrolo {

void RegisterEffectClasses() {
    RegisterGameElement<StageLight>("StageLight");
    RegisterGameElement<LightShaft>("LightShaft");
    RegisterGameElement<GlowPatternFx>("GlowPatternFx");
    RegisterGameElement<ParticleFx>("ParticleFx");

    RegisterGameElement<ColorVideoWallFx>("ColorVideoWallFx");
    RegisterGameElement<ImageVideoWallFx>("ImageVideoWallFx");
    RegisterGameElement<ParticleVideoWallFx>("ParticleVideoWallFx");

    RegisterGameElement<GeParticleSystem>("GeParticleSystem");
    RegisterGameElement<SpeakerFx>("SpeakerFx");

    Factory<Object>::Instance().Register<StageSetup>("StageSetup");
    Factory<Object>::Instance().Register<FxLevelSettings>("FxLevelSettings");
}

}  // namespace tavrolo
