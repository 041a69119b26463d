#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/particles/fast_particle_system.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

FieldNode Emitter(const char* key, int type, std::vector<FieldNode> fields) {
    return Group(key, {Number("Type", type), Group("", std::move(fields))});
}

FieldNode Constant(const char* key, double value) {
    return Emitter(key, 0, {Number("Value", value)});
}

class Particles : public EngineTest {
protected:
    Particles() { Fill(system, {Number("numParticles", 50), Constant("lifeTime", 2)}); }

    size_t Live() const { return system.GetParticles().size(); }

    FastParticleSystem system;
};

TEST_F(Particles, ParticleFollowsItsParabolaAndDiesOnTime) {
    Fill(system, {Number("autoGenerateParticles", 0), Emitter("position", 0, {Number("Position", {0, 0, 1})}),
                  Emitter("velocity", 0, {Number("Position", {0, 8, 3})}), Number("gravity", {0, -10, 0}),
                  Constant("angle", 7), Constant("deltaAngle", 4), Constant("size", 1), Constant("deltaSize", 0.5)});
    FastParticleSystem parent;
    parent.transform = Transform({10, 0, 0}, Quaternion(kAxisY, kPi / 2));
    system.parent = &parent;
    system.rotateVelocities = true;
    system.Emit(1);

    constexpr float kStep = 1.0f / 64;
    for (int step = 0; step < 64; ++step) system.Update(kStep);
    const Particle& particle = system.GetParticles().front();
    // Moving before accelerating falls g t (t - dt) / 2.
    EXPECT_THAT(particle.position, IsCloseTo({13, 8 - 5 * (1 - kStep), 1}));
    EXPECT_NEAR(particle.angle, 11 - 4 * kPi, 1e-4);
    EXPECT_NEAR(particle.size, 1.5, 1e-4);

    system.Update(1 - kStep);
    EXPECT_EQ(Live(), 1u);
    system.Update(kStep);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(Particles, EmissionCarriesFractionsAndStopsAtItsTimeOrAFullPool) {
    system.emissionSeconds = 0.1f;
    for (const size_t expected : {1, 3, 4, 6, 8, 9, 9, 9}) {
        system.Update(0.0161f);
        EXPECT_EQ(Live(), expected);
    }
    system.Emit(1000);
    EXPECT_EQ(Live(), 50u);
    EXPECT_EQ(system.Emit(1), nullptr);

    system.Release();
    EXPECT_EQ(system.Emit(1), nullptr);
    EXPECT_FALSE(system.Prewarm());
}

TEST_F(Particles, DamagedNumbersNeitherAllocateNorHang) {
    for (const double angle : {1e30, static_cast<double>(INFINITY)}) {
        system.angleEmitter.base = static_cast<float>(angle);
        EXPECT_LE(std::abs(system.Emit(1)->angle), kPi);
    }
    for (const double count : {-1.0, 2e9}) {
        Fill(system, {Number("numParticles", count)});
        EXPECT_THAT(TakeReports(), testing::HasSubstr("numParticles"));
        EXPECT_EQ(system.Emit(1), nullptr);
    }
}

TEST_F(Particles, SystemLooksTheSameWrittenAndReadAgain) {
    StartEngine({.width = 64, .height = 64});
    WriteImage("dvdpc/spark.tga", SolidImage(2, 2, {255, 255, 128}));
    Fill(system, {Emitter("position", 1, {Number("Position", {0, 0, 5})}), Number("gravity", {0, 0, 0}),
                  Emitter("size", 1, {Number("Base Value", 1)}), Number("emitter", 1), Number("fadeInTimeFactor", 0.8),
                  Number("Color 1", {1, 0, 0, 1}), Number("Color 2", {0, 0, 1, 0}),
                  Group("Billboard", {Text("texture", "[PP]/spark.tga"), Number("Blend Src", 9)})});
    BinarySerializerFromObject writer;
    system.Serialize(writer);
    FastParticleSystem copy;
    Fill(copy, writer.GetFields());

    const PerspectiveCamera camera;
    for (FastParticleSystem* each : {&system, &copy}) {
        each->Update(1);
        const Color32 middle = Draw([&] {
                                   const ScopedCamera scene(camera);
                                   each->Submit();
                               }).GetPixel(32, 32);
        // Half its life is five eighths of the way to the second colour, and an unknown blend factor is "one".
        EXPECT_THAT(Vector3(middle.R(), middle.G(), middle.B()), IsCloseTo({96, 0, 80}, 7));
    }
    system.Release();
}

TEST(ParticleEmitters, ShapesFillTheirRangeAndStayInIt) {
    struct Case {
        decltype(VectorEmitter::shape) shape;
        Vector3 reach;
        float nearest, farthest;
    };
    const Case cases[] = {
        {BoxEmitter{{1, 2, 2}}, {1, 2, 2}, 0, 3},
        {SphereEmitter{2}, {2, 2, 2}, 2, 2},
        {CircleEmitter{.radius = 1, .filled = true}, {1, 0, 1}, 0, 1},
        {CircleEmitter{.radius = 2, .plane = 2, .ringWidth = 1}, {2.5f, 2.5f, 0}, 1.5f, 2.5f},
        {CircleEmitter{.radius = 4, .plane = 0, .height = 6}, {3, 4, 4}, 4, 5},
        {CircleEmitter{.radius = 4, .plane = 3}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const VectorEmitter emitter{{5, 6, 7}, c.shape};
        BoundingBox box;
        box.Reset();
        for (int draw = 0; draw < 5000; ++draw) {
            const Vector3 offset = emitter.Emit() - emitter.position;
            box.Merge({offset, offset});
            ASSERT_NEAR(offset.Length(), (c.nearest + c.farthest) / 2, (c.farthest - c.nearest) / 2 + 1e-3);
        }
        EXPECT_THAT(box.minimum, IsCloseTo(-c.reach, 0.15f));
        EXPECT_THAT(box.maximum, IsCloseTo(c.reach, 0.15f));
    }
}

TEST(ParticleEmitters, AddedEmitterTakesOverAndExpiresButTheMainOneIsNeverRemoved) {
    GenericVectorEmitter holder;
    EXPECT_TRUE(holder.Step(2, 3));
    holder.AddBoxEmitter(kAxisX, {}, 7);
    holder.RemoveEmitter(&holder.AddCopyOf(8));
    holder.RemoveEmitter(&holder.GetEmitterAt(0));
    holder.RemoveByTag(0);
    ASSERT_EQ(holder.GetEmitterCount(), 2);

    EXPECT_TRUE(holder.Step(2, 3));
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(holder.Emit(), kAxisX);
    EXPECT_FALSE(holder.Step(2, 3));
    EXPECT_EQ(holder.FindByTag(7), nullptr);
}

}  // namespace
}  // namespace tavrolo
