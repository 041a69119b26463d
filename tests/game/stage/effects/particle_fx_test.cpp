#include "game/stage/effects/particle_fx.h"

#include "game/stage/effects/show_fixture.h"

namespace tavrolo {
namespace {

class ParticleEffects : public ShowTest {
protected:
    /// Particles that hang where they are born, for a second.
    static Fields Puff() {
        const auto constant = [](const char* key, double value) {
            return Group(key, {Group("", {Number("Value", value)})});
        };
        return {Number("numParticles", 200),
                Number("gravity", {0, 0, 0}),
                constant("size", 0.2),
                constant("lifeTime", 1),
                Number("Color 2", {1, 1, 1, 1}),
                Number("Color 3", {1, 1, 1, 1}),
                Group("Billboard", {Text("texture", "[CP]/Effects/Textures/white.tga")})};
    }

    /// Where the point (1, 1, 5) is seen.
    static bool IsLit(const Image& picture) { return picture.GetPixel(95, 33).R() > 0; }
};

TEST_F(ParticleEffects, CuesChooseTheEmittingSystemAndParticlesLiveOutTheirLives) {
    const Fields record{Group("particle system", Puff())};
    Stage({{"Smoke", "ParticleFx", Settings({record, record}, {Number("Position", {1, 1, 5})})},
           SetUpOf("First", {Cue("Smoke", "0")}),
           SetUpOf("Second", {Cue("Smoke", "1")}),
           SetUpOf("Empty", {})});
    const auto liveIn = [](int index) {
        return static_cast<double>(Effect<ParticleFx>("Smoke").settings[index].system.GetParticles().size());
    };
    Show().ActivateStageSetupImmediately(0);
    Run(0.3f);
    EXPECT_EQ(liveIn(0), 0);

    Activate("First");
    Run(0.3f);
    Activate("Second");
    Run(0.2f);
    Activate("Empty");
    Run(0.2f);
    EXPECT_NEAR(liveIn(0), 30, 1);
    EXPECT_NEAR(liveIn(1), 20, 1);
    EXPECT_TRUE(IsLit(Picture("show_particles")));

    Show().StopAll();
    EXPECT_FALSE(IsLit(Picture("show_particles_stopped")));
}

TEST_F(ParticleEffects, ACutAfterTwoCuesLeavesNoSystemEmitting) {
    const Fields record{Group("particle system", Puff())};
    Stage({{"Smoke", "ParticleFx", Settings({record, record, record}, {Number("Position", {1, 1, 5})})},
           SetUpOf("First", {Cue("Smoke", "0")}),
           SetUpOf("Second", {Cue("Smoke", "1")}),
           SetUpOf("Third", {Cue("Smoke", "2")})});
    Activate("First");
    Run(0.2f);
    Activate("Second");
    Run(0.2f);
    // A seek cuts to the third, whose emission stays off; the second's must go off with the cut.
    Show().ActivateStageSetupImmediately(2);
    for (const ParticleFxSettings& each : Effect<ParticleFx>("Smoke").settings) EXPECT_FALSE(each.system.autoEmit);
}

TEST_F(ParticleEffects, TrailStaysWhereItWasLaid) {
    Fill(Show().GetLevelSettings(), {Group("StarPower", {Group("StarPowerFx00", Puff())})});
    Stage({});
    FastParticleSystem& trail = Show().GetLevelSettings().starPowerFx[0];
    trail.SetPosition({1, 1, 5});
    trail.Emit(1);
    trail.SetPosition({-3, 0, 0});
    Run(0.5f);
    EXPECT_EQ(trail.GetParticles().size(), 1u);
    EXPECT_TRUE(IsLit(Picture("show_trail")));
}

}  // namespace
}  // namespace tavrolo
