#include "game/stage/audience/audience.h"

#include <set>

#include "engine/foundation/random.h"
#include "engine/render/cameras/camera.h"
#include "game/stage/audience/audience_manager.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/draw_recorder.h"
#include "game/stage/level/level_view.h"
#include "game/stage/models/puppet.h"

namespace tavrolo {
namespace {

using testing::Each;

/// The seats lie all over a ball round the stage.
class Crowd : public LevelViewTest {
protected:
    Crowd() {
        StartGame({.graphics = false});
        WriteFile("seats.snw", puppet::ModelFile({{{}, 20}}));
        WriteFile("skeleton.snw", puppet::ModelFile({}));
        WriteFile("fan.snw", puppet::ModelFile({{{0, 1, 0}, 0.5f}, {{1, 1, 0}, 0.1f, puppet::Hand}}));
        WriteFile("sway.snw", puppet::SlideFile({1, 0, 0}));
        WriteImage("red.tga", SolidImage(1, 1, Color32::kRed));
        WriteImage("blue.tga", SolidImage(1, 1, Color32::kBlue));
    }

    static void Seat(Audience& audience, const char* layout, const char* mesh) {
        Fill(audience,
             {Text("LayoutFilename", layout), Text("SkeletonFilename", "skeleton.snw"), Number("VariationsCount", 1),
              Group("Variations00",
                    {Text("MeshFilename", mesh), Text("AnimFilename", "sway.snw"), Number("TextureCount", 2),
                     Text("TextureFilename00", "red.tga"), Text("TextureFilename01", "blue.tga")})});
    }

    void DrawCrowd() {
        AudienceManager::Instance().Update(0.5f);
        const ScopedCamera scene(camera);
        AudienceManager::Instance().Submit();
    }

    DrawRecorder recorder;
};

TEST_F(Crowd, SeatsFaceTheStageAndThoseInViewAreDrawnInEveryTexture) {
    Audience audience;
    Seat(audience, "seats.snw", "fan.snw");
    Seat(audience, "seats.snw", "fan.snw");
    ASSERT_EQ(audience.GetSeats().size(), 24u * 24 * 2);
    for (const AudienceSeat& seat : audience.GetSeats()) {
        const Vector3 inwards = seat.transform.GetTranslation().Scaled({-1, 0, -1}).Normalized();
        ASSERT_THAT(seat.transform.GetRotation().Rotate(kAxisZ), IsCloseTo(inwards));
    }

    DrawCrowd();
    EXPECT_THAT(recorder.places, Each(testing::Field(&Vector3::z, testing::Gt(10))));
    EXPECT_THAT(std::set(recorder.textures.begin(), recorder.textures.end()),
                testing::ElementsAre("blue.tga", "red.tga"));
}

TEST_F(Crowd, WithoutItsFilesItDrawsNothing) {
    Audience noLayout, noMesh, emptyMesh, noVariations;
    Seat(noLayout, "lost_seats.snw", "fan.snw");
    Seat(noMesh, "seats.snw", "lost_fan.snw");
    Seat(emptyMesh, "seats.snw", "skeleton.snw");
    Fill(noVariations, {Text("LayoutFilename", "seats.snw")});
    EXPECT_THAT(TakeReports(), testing::ContainsRegex("lost_seats.*lost_fan"));

    DrawCrowd();
    EXPECT_THAT(recorder.places, testing::IsEmpty());
}

TEST_F(Crowd, EverySeatDrawsItsPicksEvenFromARangeOfOne) {
    // A seat of a crowd without variations draws its variation only; one with a single variation of a single
    // texture draws both.
    struct Case {
        std::vector<FieldNode> fields;
        size_t drawsPerSeat;
    };
    const std::vector<Case> cases = {
        {{Text("LayoutFilename", "seats.snw")}, 1},
        {{Text("LayoutFilename", "seats.snw"), Text("SkeletonFilename", "skeleton.snw"), Number("VariationsCount", 1),
          Group("Variations00", {Text("MeshFilename", "fan.snw"), Text("AnimFilename", "sway.snw"),
                                 Number("TextureCount", 1), Text("TextureFilename00", "red.tga")})},
         2},
    };
    for (const Case& each : cases) {
        RandomGenerator::Seed(7);
        Audience audience;
        Fill(audience, each.fields);
        const int after = RandomGenerator::Next();

        RandomGenerator::Seed(7);
        ASSERT_FALSE(audience.GetSeats().empty());
        for (size_t draw = 0; draw < each.drawsPerSeat * audience.GetSeats().size(); ++draw) RandomGenerator::Next();
        EXPECT_EQ(after, RandomGenerator::Next()) << each.drawsPerSeat;
    }
}

}  // namespace
}  // namespace tavrolo
