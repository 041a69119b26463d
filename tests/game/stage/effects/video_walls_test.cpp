#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "game/stage/effects/show_fixture.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

class VideoWalls : public ShowTest {
protected:
    /// "Book" has two frames that are red and green above black, and then one that is all white.
    VideoWalls() {
        Image strip = SolidImage(16, 8, Color32::kBlack);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x) strip.SetPixel(x, y, x < 8 ? Color32::kRed : Color32::kGreen);
        }
        WriteImage("dvdpc/strip.tga", strip);
        WriteImage("dvdpc/plain.tga", SolidImage(2, 2, Color32::kWhite));
        Show().AddVideoWallChannel(screen);
        Stage({{"Book",
                "ImageVideoWallFx",
                {Number("FrameChangeDelay", 2), Number("SequenceCount", 2),
                 Group("Sequence00", {Text("Filename", "[PP]/strip.tga"), Number("FrameCount", 2)}),
                 Group("Sequence01", {Text("Filename", "[PP]/plain.tga"), Number("FrameCount", 0)})}},
               {"Blue", "ColorVideoWallFx", {Number("BackGroundColor", {0, 0, 1, 0})}},
               SetUpOf("Verse", {Cue("Book", "0")}),
               SetUpOf("Chorus", {Cue("Blue", "0"), Cue("Book", "5")})});
        Run(kFrame);
    }

    void ExpectScreen(const Vector3& top, const Vector3& bottom) {
        const Image picture = Draw([&] {
            Show().RenderOffscreenTargets();
            DrawTexturedRect(0, 0, kSide, kSide, Color32::kWhite, screen.texture.Get());
        });
        EXPECT_THAT(Rgb(picture.GetPixel(kSide / 2, kSide / 4)), IsCloseTo(top, 3));
        EXPECT_THAT(Rgb(picture.GetPixel(kSide / 2, kSide * 3 / 4)), IsCloseTo(bottom, 3));
    }

    TextureColorShaderMaterial screen{nullptr};
};

TEST_F(VideoWalls, FlipBookRunsUprightThroughItsSequences) {
    ExpectScreen({}, {});
    Activate("Verse");
    Run(1);
    const std::pair<Vector3, Vector3> frames[] = {
        {{255, 0, 0}, {}}, {{0, 255, 0}, {}}, {{255, 255, 255}, {255, 255, 255}}, {{255, 0, 0}, {}}};
    for (const auto& [top, bottom] : frames) {
        ExpectScreen(top, bottom);
        Run(2);
    }
}

TEST_F(VideoWalls, WallsWithDifferentCamerasCrossFadeInASecond) {
    Activate("Verse");
    Activate("Chorus");
    Run(0.25f);
    ExpectScreen({191, 0, 64}, {0, 0, 64});
    Run(0.8f);
    ExpectScreen({0, 0, 255}, {0, 0, 255});

    Activate("Verse");
    Run(0.25f);
    ExpectScreen({64, 0, 191}, {0, 0, 191});

    Show().RemoveEffect("BOOK");
    ExpectScreen({}, {});
}

TEST_F(VideoWalls, TheFirstCrossFadeUploadsNoPicture) {
    Activate("Verse");
    Run(1);
    ExpectScreen({255, 0, 0}, {});
    const uint64_t uploads = RenderDevice::Instance().GetCounters().textureUploads;
    Activate("Chorus");
    Run(0.25f);
    ExpectScreen({191, 0, 64}, {0, 0, 64});
    EXPECT_EQ(RenderDevice::Instance().GetCounters().textureUploads, uploads);
}

}  // namespace
}  // namespace tavrolo
