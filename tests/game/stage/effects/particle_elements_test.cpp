#include "game/stage/effects/particle_elements.h"

#include "game/stage/effects/show_fixture.h"
#include "game/stage/models/puppet.h"

namespace tavrolo {
namespace {

class ParticleElements : public ShowTest {
protected:
    /// Particles that leave along +Y at a metre a second, and outlive the test.
    static FieldNode Jet() {
        const Fields upwards{Number("Position", {0, 1, 0}), Number("Size", {0, 0, 0})};
        return Group("particle system", {Number("numParticles", 5000), Number("gravity", {0, 0, 0}),
                                         Group("velocity", {Number("Type", 1), Group("", upwards)}),
                                         Group("lifeTime", {Group("", {Number("Value", 10)})})});
    }

    static std::span<const Particle> ParticlesOf(const char* name) {
        return Effect<ParticleElement>(name).GetParticleSystem().GetParticles();
    }
};

TEST_F(ParticleElements, ASpeakerSendsOneParticleOutOfEachTriangleOnTheBeat) {
    constexpr size_t kTrianglesOfABall = 24 * 24 * 2;
    WriteFile("speakers.snw", puppet::ModelFile({{{}, 2}}));
    Stage({{"Ball", "SpeakerFx", {Text("LayoutFilename", "speakers.snw"), Jet()}},
           {"Lost", "SpeakerFx", {Text("LayoutFilename", "lost.snw"), Jet()}}});
    EXPECT_THAT(TakeReports(), testing::HasSubstr("lost.snw"));

    PlaySong(120);
    Run(0.4f);
    EXPECT_TRUE(ParticlesOf("Ball").empty());
    Run(0.2f);
    EXPECT_TRUE(ParticlesOf("Lost").empty());
    ASSERT_EQ(ParticlesOf("Ball").size(), kTrianglesOfABall);
    for (const Particle& particle : ParticlesOf("Ball")) {
        ASSERT_THAT(particle.velocity, IsCloseTo(particle.position.Normalized(), 0.02f));
    }
}

TEST_F(ParticleElements, AnEmitterTurnsItsParticlesOnlyWhenAskedTo) {
    const auto upsideDown = [](bool rotate) {
        return Fields{Jet(), Number("rotate with gameelement", rotate), Number("Position", {3, 0, 0}),
                      Number("Rotation", {0, 1, 0, 0})};
    };
    Stage({{"Turned", "GeParticleSystem", upsideDown(true)}, {"Upright", "GeParticleSystem", upsideDown(false)}});
    Run(0.1f);
    for (const auto& [name, climb] : {std::pair("Turned", -1.0f), std::pair("Upright", 1.0f)}) {
        ASSERT_FALSE(ParticlesOf(name).empty()) << name;
        EXPECT_THAT(ParticlesOf(name).front().velocity, IsCloseTo({0, climb, 0})) << name;
        EXPECT_FLOAT_EQ(ParticlesOf(name).front().position.x, 3) << name;
    }
}

}  // namespace
}  // namespace tavrolo
