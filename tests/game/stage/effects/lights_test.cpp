#include "game/stage/effects/light_shaft.h"
#include "game/stage/effects/show_fixture.h"
#include "game/stage/effects/stage_light.h"
#include "game/stage/effects/stage_lighting.h"

namespace tavrolo {
namespace {

using testing::FloatNear;
using testing::Pointwise;

class Lights : public ShowTest {
protected:
    /// Settings 0, 1 and 2 are red, green and blue.
    static Member Lamp(const char* className, Fields placement = {}, const Fields& shared = {}) {
        std::vector<Fields> records(3, shared);
        records[0].push_back(Number("BaseColor", {1, 0, 0, 1}));
        records[1].push_back(Number("BaseColor", {0, 1, 0, 1}));
        records[2].push_back(Number("BaseColor", {0, 0, 1, 1}));
        return {"Lamp", className, Settings(records, std::move(placement))};
    }

    static Member Shaft(Fields placement = {}) {
        return Lamp("LightShaft", std::move(placement), {Number("IsDynamicLight", 1)});
    }

    /// What reaches the dancers.
    static Vector3 Shining() {
        const DynamicLightmapLight& light = Show().GetLighting()->dancers.lights[1];
        return light.enabled ? Vector3(light.color.r, light.color.g, light.color.b) : Vector3();
    }

    /// The first four pure colours that the lamp arrives at must be these, at these song times.
    void ExpectArrivals(std::string_view expectedColors, const std::vector<float>& expectedTimes) {
        std::string colors;
        std::vector<float> times;
        for (int frame = 0; frame < 600 && colors.size() < 4; ++frame) {
            Run(kFrame);
            const Vector3 now = Shining();
            const char color = now == kAxisX ? 'r' : now == kAxisY ? 'g' : now == kAxisZ ? 'b' : '\0';
            if (!color || colors.ends_with(color)) continue;
            colors += color;
            times.push_back(Song::Instance().GetTime());
        }
        EXPECT_EQ(colors, expectedColors);
        EXPECT_THAT(times, Pointwise(FloatNear(3 * kFrame), expectedTimes));
    }
};

struct LightsAtTempo : Lights, testing::WithParamInterface<int> {
    LightsAtTempo() { PlaySong(static_cast<float>(GetParam())); }

    const float beat = 60.0f / static_cast<float>(GetParam());
};

TEST_P(LightsAtTempo, LightBeginsItsChangesOnEverySecondBeat) {
    Stage({Lamp("StageLight"), SetUpOf("Verse", {Cue("Lamp", "2;x;0;1", 0.2)})});
    Activate("Verse");
    ExpectArrivals("brgb", {0.2f, 2 * beat + 0.2f, 4 * beat + 0.2f, 6 * beat + 0.2f});
}

TEST_P(LightsAtTempo, LightWithoutFadeTimeCutsAndTakesTheNearestSettings) {
    Stage({Lamp("StageLight"), SetUpOf("Verse", {Cue("Lamp", "1;7;-3", 0, 1)})});
    Activate("Verse");
    ExpectArrivals("gbrg", {0, beat, 2 * beat, 3 * beat});
}

TEST_P(LightsAtTempo, ShaftEndsItsChangesOnABeatEvenWhenTheyOutlastOne) {
    Stage({Shaft(), SetUpOf("Verse", {Cue("Lamp", "0;1;7", 0.5)})});
    Activate("Verse");
    // Beats are counted from the end of a change, and at the faster tempo a change swallows one.
    const std::vector<float> slow{0.5f, 3 * beat, 5 * beat, 7 * beat}, fast{0.5f, 4 * beat, 7 * beat, 10 * beat};
    ExpectArrivals("rgbr", beat > 0.5f ? slow : fast);
}

INSTANTIATE_TEST_SUITE_P(Tempos, LightsAtTempo, testing::Values(90, 150));

TEST_F(Lights, ShaftFadesFromTheLookThatItShows) {
    Stage({Shaft(), SetUpOf("Green", {Cue("Lamp", "1", 1)}), SetUpOf("Blue", {Cue("Lamp", "2", 1)}),
           SetUpOf("Unknown", {Cue("Lamp", "3")}), SetUpOf("Dark", {Cue("Lamp", "")})});
    const std::pair<const char*, Vector3> quarterWay[] = {
        {"Unknown", {}}, {"Green", {0, 0.25f, 0}}, {"Blue", {0, 0.75f, 0.25f}}, {"Dark", {0, 0, 0.75f}}};
    for (const auto& [setup, color] : quarterWay) {
        Activate(setup);
        Run(0.25f);
        EXPECT_THAT(Shining(), IsCloseTo(color)) << setup;
        Run(1);
    }
    EXPECT_FALSE(Effect<StageFx>("Lamp").IsActive());
    EXPECT_EQ(Shining(), Vector3());
}

TEST_F(Lights, SeekRecoloursALightButNeitherLightsItNorChangesItsList) {
    PlaySong(120);
    Stage({Lamp("StageLight"), SetUpOf("Cycle", {Cue("Lamp", "0;1", 0, 1)}), SetUpOf("Blue", {Cue("Lamp", "2")})});
    Show().ActivateStageSetupImmediately(1);
    Run(0.1f);
    EXPECT_EQ(Shining(), Vector3());

    Activate("Cycle");
    Run(0.1f);
    Show().ActivateStageSetupImmediately(1);
    ExpectArrivals("bgrg", {0.2f, 0.5f, 1, 1.5f});
}

TEST_F(Lights, ALightChangesFromTheColourThatItShowsNotFromTheOneItWasStartedWith) {
    PlaySong(120);
    Stage({Lamp("StageLight"), SetUpOf("Cycle", {Cue("Lamp", "0;1", 0.5, 1)}), SetUpOf("Blue", {Cue("Lamp", "2", 0.5)}),
           SetUpOf("Green", {Cue("Lamp", "1", 1)}), SetUpOf("Dark", {Cue("Lamp", "")})});
    // Started red, it has cycled on to green when blue is cued: the change begins at green, without a flash of red.
    Activate("Cycle");
    for (int frame = 0; frame < 300 && Shining() != kAxisY; ++frame) Run(kFrame);
    ASSERT_EQ(Shining(), kAxisY);
    Activate("Blue");
    Run(kFrame);
    EXPECT_NEAR(Shining().x, 0, 0.01f);
    EXPECT_GT(Shining().y, 0.9f);

    // Faded out a quarter of the way in, it dims from the quarter that it shows, without a flash of full green.
    Show().StopAll();
    Activate("Green");
    Run(0.25f);
    const float quarter = Shining().y;
    ASSERT_NEAR(quarter, 0.25f, 0.02f);
    Activate("Dark");
    Run(kFrame);
    EXPECT_LE(Shining().y, quarter);
}

TEST_F(Lights, AShaftLightsTheStageAtItsWeightWhetherItFadesOrIsCut) {
    Stage({Lamp("LightShaft", {}, {Number("IsDynamicLight", 1), Number("DynamicLightWeight", 0.1)}),
           SetUpOf("Green", {Cue("Lamp", "1", 0.5)}), SetUpOf("Blue", {Cue("Lamp", "2", 0.5)})});
    Activate("Green");
    Run(1);
    EXPECT_THAT(Shining(), IsCloseTo({0, 0.1f, 0}));
    // A seek cuts to the blue settings, which must not flash at full strength.
    Show().ActivateStageSetupImmediately(1);
    Run(kFrame);
    EXPECT_THAT(Shining(), IsCloseTo({0, 0, 0.1f}));
}

TEST_F(Lights, FirstFifteenReachTheLightmapsAndTheMirrorTurnsThemRound) {
    std::vector<Member> members;
    std::vector<Fields> cues;
    for (int i = 0; i < 20; ++i) {
        const String name = String::CreateFormatted("Lamp%d", i);
        members.push_back({name, "StageLight",
                           Settings({{Number("BaseColor", {i / 32.0, 0, 0, 1})}},
                                    {Number("Rotation", {std::sqrt(0.5), std::sqrt(0.5), 0, 0})})});
        cues.push_back(Cue(name.CStr(), "0"));
    }
    members.push_back(SetUpOf("All", cues));
    Stage(members);
    Activate("All");
    Run(kFrame);

    const StageLighting& lighting = *Show().GetLighting();
    EXPECT_EQ(lighting.set.lights.back().color.r, 14 / 32.0f);
    EXPECT_THAT(lighting.dancers.lights.back().direction, IsCloseTo(kAxisZ));
    EXPECT_THAT(lighting.reflections->lights.back().direction, IsCloseTo(-kAxisZ));
    EXPECT_FALSE(lighting.audience.lights[1].enabled);

    Show().StopAll();
    Run(kFrame);
    for (const DynamicLightmap* lightmap : {&lighting.set, &lighting.dancers, &*lighting.reflections}) {
        for (int slot = 0; slot < DynamicLightmap::kLightCount; ++slot) {
            EXPECT_EQ(lightmap->lights[slot].enabled, slot == 0) << slot;
        }
    }
}

TEST_F(Lights, ShaftWidensAlongItsAxisAndSurvivesBeingSeenEndOn) {
    Stage({Shaft({Number("Position", {0, -1, 4})}), SetUpOf("Verse", {Cue("Lamp", "0")})});
    Activate("Verse");
    Run(kFrame);
    const Image side = Picture("show_shaft");
    const auto litWidth = [&](int y) {
        int lit = 0;
        for (int x = 0; x < kSide; ++x) lit += side.GetPixel(x, y).R() > 2;
        return lit;
    };
    EXPECT_GT(litWidth(95), 0);
    EXPECT_GT(litWidth(55), litWidth(95));
    EXPECT_EQ(litWidth(15) + litWidth(115), 0);

    // An exact turn, which leaves the camera looking up the shaft: only the cap shows.
    camera.transform = Transform({0, -2, 4}, Quaternion(0.5f, -0.5f, -0.5f, -0.5f));
    const int lit = kSide * kSide - CountPixels(Picture("show_shaft_end_on"), Color32::kBlack);
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, 400);
}

}  // namespace
}  // namespace tavrolo
