#include <functional>

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/file_system.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "game/stage/audience/audience_manager.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/cameras/camera_stage_setup.h"
#include "game/stage/characters/dancer_studio.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/effects/particle_fx.h"
#include "game/stage/effects/post_processing.h"
#include "game/stage/level/elements/general_game_element.h"
#include "game/stage/level/level.h"
#include "game/stage/level/register_classes.h"

using namespace tavrolo;

namespace {

constexpr float kFrameSeconds = 0.05f;
constexpr float kMirrorZ = -4.653f;
// The game's screen, and the part of it between the step lanes of two players.
constexpr float kAspect = 16.0f / 9;
constexpr float kClearOfLanes = 0.46f;
constexpr float kInView = 0.95f;
// Single pixels slip between faces that meet edge to edge.
constexpr int kCracks = 30;

/// A baked level with its show, its cameras and a dancer, drawn through the passes of a dance.
class StagesTest : public DancerStudio, public testing::WithParamInterface<const char*> {
protected:
    StagesTest() {
        StartGame();
        RegisterLevelClasses();
        RegisterEffectClasses();
        FileSystem::Instance().AddShortcut("[PFP]", "DvdPc/pc");
        SetUpStage();
        Load(GetParam());
    }

    ~StagesTest() override {
        CastManager::Instance().GetTree().DeleteCast("Cameras");
        level.Unload();
        Show().Exit();
        PostProcessing::Instance().Deinit();
    }

    static FxManager& Show() { return FxManager::Instance(); }
    static bool IsMirrored() { return std::string_view(GetParam()).starts_with("TR"); }

    void Load(const String& name) {
        GameStateParameters parameters("Stages");
        Level::DefineShortcuts(name);
        Show().CreateLevelSettings();
        level.Init(parameters.SetString("Level", name));
        Show().Init(IsMirrored(), false);
        PostProcessing::Instance().Init();
        level.Load(parameters);
        Show().Load();
        PostProcessing::Instance().Load();
        props = LoadProps(name);

        CastTree& casts = CastManager::Instance().GetTree();
        Cast* cameras = casts.GetOrCreateCast("Cameras");
        cameras->SetFileName("[LP]/cameras");
        director.SetName("Camera Stage Setup");
        cameras->AddMember(&director);
        for (const char* cast : {"Cameras", "Fx", "Level"}) {
            std::vector<String> unread;
            casts.Load(cast, &unread);
            for (const String& field : unread) ADD_FAILURE() << "nothing reads " << field;
        }

        level.Start(parameters);
        Show().Start();
        CustomizationOptions look;
        look.SetGender(Gender::Female);
        look.ApplyDefaults();
        AddDancer(look, {}, IsMirrored());
    }

    void Play(const String& setup, float seconds, const std::function<void()>& eachFrame = {}) {
        ASSERT_GE(Show().FindStageSetup(setup), 0) << "there is no set-up '" << setup << "'";
        Show().ActivateStageSetup(Show().FindStageSetup(setup));
        const ScopedCamera scene(camera);
        for (float time = 0; time < seconds; time += kFrameSeconds) {
            level.Update(kFrameSeconds);
            Show().Update(kFrameSeconds);
            AudienceManager::Instance().Update(kFrameSeconds);
            for (const auto& prop : props) prop->Update(kFrameSeconds);
            if (eachFrame) eachFrame();
        }
    }

    void LookThrough(CameraElement& element, float seconds) {
        element.Restart(true);
        for (float time = 0; time <= seconds; time += kFrameSeconds) element.Update(kFrameSeconds);
        camera.transform = element.transform;
        camera.fov = element.GetFov();
        Advance(0);
    }

    Image Film(const char* cameraName, float seconds, std::string_view phase = "") {
        LookThrough(*CameraManager::Instance().FindCamera(cameraName), seconds);
        const std::string shot = std::string("stage_") + GetParam() + "_" + std::string(phase) + cameraName;
        return Screenshot(shot, [this] {
            DrawOffscreen();
            DrawStage();
            AddGlow();
        });
    }

    Level level{Show()};

private:
    void DrawOffscreen() {
        const ScopedCamera scene(camera);
        Show().RenderOffscreenTargets();
        Show().RenderDynamicLightmaps();
        level.SetLightmapTexture();
        AudienceManager::Instance().PrepareInstances(Show());
        CharacterManager::Instance().RenderOffscreenPass();
    }

    void DrawStage() {
        CharacterManager& characters = CharacterManager::Instance();
        RenderDevice::Instance().Clear(ClearFlags::Color, {0, 255, 255});
        characters.RenderOutlines();

        const ScopedCamera scene(camera);
        level.SubmitForRendering();
        level.RenderSortedParts();
        AudienceManager::Instance().Submit();
        for (const auto& prop : props) prop->Submit();
        characters.RenderCharacters();
        characters.RenderBlobShadows();
        const RenderState::ZWriteEnable keepDepth(false);
        level.RenderGlowParts();
        Show().SetRenderMode(FxManager::RenderMode::Scene);
        Show().Submit();
    }

    void AddGlow() {
        PostProcessing& bloom = PostProcessing::Instance();
        bloom.BindTarget();
        bloom.BeginScene(true);
        {
            const ScopedCamera scene(camera);
            level.RenderGlowLayer();
            Show().SetRenderMode(FxManager::RenderMode::Glow);
            Show().Submit();
        }
        bloom.EndScene();
        bloom.RenderGlow();
        bloom.Submit();
    }

    Props props;
    CameraStageSetup director;
};

/// Cyan is both the missing picture and what shows through a hole in the set.
int CountCyan(const Image& picture) {
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x)
            count += picture.GetPixel(x, y).WithAlpha(255) == Color32(0, 255, 255);
    }
    return count;
}

TEST_P(StagesTest, PlaysItsWholeShowAndHasNoHoles) {
    const LevelSettings& settings = level.GetSettings();
    Play(settings.preStageSetup, 1);
    EXPECT_LT(CountCyan(Film("Opening", 0.1f)), kCracks);
    for (const String& setup : settings.stageSetups) Play(setup, 0.2f);
    Play("Verse", 1.5f);
    EXPECT_LT(CountCyan(Film("Left", 0.1f)), kCracks);
    Play("Chorus", 1.5f);
    EXPECT_LT(CountCyan(Film("Front", 2)), kCracks);
    Play(settings.starPowerSetup, 2);
    Play(settings.postStageSetup, 1);
    EXPECT_LT(CountCyan(Film("Closing", 4)), kCracks);

    for (CameraElement* element : CameraManager::Instance().GetCameras()) {
        for (const float seconds : {0.0f, 2.0f, 4.0f, 9.0f}) {
            LookThrough(*element, seconds);
            if (IsMirrored()) {
                EXPECT_GT(camera.transform.GetTranslation().z, kMirrorZ) << element->GetName();
            }
            for (const Vector3 point : {Vector3(0, 0, 0), Vector3(0, 1.9f, 0)}) {
                const Vector3 seen =
                    camera.transform.GetRotation().Inverted().Rotate(point - camera.transform.GetTranslation());
                EXPECT_LT(std::abs(seen.y), seen.z * std::tan(camera.fov / 2))
                    << element->GetName() << " crops the dancer";
            }
        }
    }
}

TEST_P(StagesTest, ShotsOfTheDanceKeepTheDancersClearOfTheLanes) {
    // Two players dance a metre to either side, each with lanes on that side; a shot that follows a dancer follows one
    // of them. In a lesson only the player's lanes show, on the left, where the teacher dances a metre nearer.
    const bool lesson = IsMirrored();
    const std::vector<float> followed = lesson ? std::vector{1.0f} : std::vector{-1.0f, 1.0f};
    Transform& dancer = CharacterManager::Instance().GetCharacter(0)->GetModel()->transform;
    for (CameraElement* element : CameraManager::Instance().GetCameras()) {
        // These film before the lanes come, and after they have gone.
        const String& name = element->GetName();
        if (name == "Opening" || name == "Closing") continue;
        for (const float at : followed) {
            dancer.SetTranslation({at, 0, 0});
            for (const float seconds : {0.0f, 2.0f, 4.0f, 9.0f}) {
                LookThrough(*element, seconds);
                for (const float side : {-1.0f, 1.0f}) {
                    const float limit = lesson && side > 0 ? kInView : kClearOfLanes;
                    for (const float y : {0.1f, 1.6f}) {
                        // The outer shoulder and foot.
                        const Vector3 point(side * 1.3f, y, lesson && side < 0 ? -1.0f : 0);
                        const Vector3 seen =
                            camera.transform.GetRotation().Inverted().Rotate(point - camera.transform.GetTranslation());
                        EXPECT_LT(side * seen.x, seen.z * std::tan(camera.fov / 2) * kAspect * limit)
                            << name << " after " << seconds << " s puts the dancer at " << side
                            << " behind the lanes or out";
                    }
                }
            }
        }
    }
}

TEST_P(StagesTest, TheFinalesConfettiFallsClearOfTheClosingShot) {
    // Nearer than this a scrap of confetti fills a good part of the picture as a flat patch.
    constexpr float kNearest = 1;
    auto* confetti =
        dynamic_cast<ParticleFx*>(CastManager::Instance().GetTree().GetOrCreateCast("Fx")->FindMember("Confetti"));
    ASSERT_NE(confetti, nullptr);
    CameraElement* closing = CameraManager::Instance().FindCamera("Closing");
    ASSERT_NE(closing, nullptr);

    const LevelSettings& settings = level.GetSettings();
    Play(settings.starPowerSetup, 2);
    closing->Restart(true);
    float nearest = FLT_MAX;
    Play(settings.postStageSetup, 4, [&] {
        closing->Update(kFrameSeconds);
        const Vector3 eye = closing->transform.GetTranslation();
        for (const auto& [system] : confetti->settings) {
            for (const Particle& scrap : system.GetParticles())
                nearest = std::min(nearest, (scrap.position - eye).Length());
        }
    });
    EXPECT_GE(nearest, kNearest);
}

/// The studios, where a lesson has a teacher beside the player.
class LessonStagesTest : public StagesTest {};

TEST_P(LessonStagesTest, ClosesOnBothDancersWholeAndApart) {
    // After the song the player stands in the middle and the teacher 2.5 m along -X, both facing along +Z; a dancer
    // is this wide and this deep.
    constexpr float kPlaces[] = {0, -2.5f};
    constexpr float kHalfWidth = 0.4f, kHalfDepth = 0.2f;
    // The narrowest screen is square.
    constexpr float kNarrowest = 4.0f / 3;
    CameraElement* closing = CameraManager::Instance().FindCamera("Closing");
    ASSERT_NE(closing, nullptr);
    for (const float seconds : {0.0f, 2.0f, 4.0f}) {
        LookThrough(*closing, seconds);
        const float slope = std::tan(camera.fov / 2);
        std::vector<std::pair<float, float>> spans;
        for (const float place : kPlaces) {
            auto& [left, right] = spans.emplace_back(FLT_MAX, -FLT_MAX);
            for (const Vector3 corner : {Vector3(-kHalfWidth, 0, 0), Vector3(kHalfWidth, 0, 0),
                                         Vector3(0, 0, -kHalfDepth), Vector3(0, 0, kHalfDepth)}) {
                for (const float height : {0.0f, 1.8f}) {
                    const Vector3 point = corner + Vector3(place, height, 0);
                    const Vector3 seen =
                        camera.transform.GetRotation().Inverted().Rotate(point - camera.transform.GetTranslation());
                    EXPECT_LT(std::abs(seen.y), seen.z * slope) << "cropped at " << seconds << " s";
                    EXPECT_LT(std::abs(seen.x), seen.z * slope * kNarrowest) << "cropped at " << seconds << " s";
                    left = std::min(left, seen.x / seen.z);
                    right = std::max(right, seen.x / seen.z);
                }
            }
        }
        EXPECT_TRUE(spans[0].second < spans[1].first || spans[1].second < spans[0].first)
            << "one dancer hides the other at " << seconds << " s";
    }
}

// Leaves a picture of every shot in a verse and in a chorus, for the contact sheet.
TEST_P(StagesTest, EveryCameraSeesAWholeSet) {
    for (const char* phase : {"Verse", "Chorus"}) {
        Play(phase, 1.5f);
        for (CameraElement* element : CameraManager::Instance().GetCameras()) {
            const String name = element->GetName();
            EXPECT_LT(CountCyan(Film(name.CStr(), 3, std::string(phase) + "_")), kCracks) << phase << " " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StagesTest,
                         testing::Values("TestLevel", "TR1", "TR2", "TR3", "ST1", "ST2", "ST3", "TU1", "TU2", "TU3",
                                         "DC1", "DC2", "DC3", "YS1", "YS2", "YS3", "AS1", "AS2", "AS3", "HS1", "HS2",
                                         "HS3", "TS1", "TS2", "TS3"),
                         [](const auto& level) { return level.param; });
INSTANTIATE_TEST_SUITE_P(Levels, LessonStagesTest, testing::Values("TR1", "TR2", "TR3"),
                         [](const auto& level) { return level.param; });

}  // namespace
