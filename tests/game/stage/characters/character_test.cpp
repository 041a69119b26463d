#include <algorithm>
#include <thread>

#include <gmock/gmock.h>

#include "engine/data/cast/cast_document.h"
#include "engine/data/files/disk_file_device.h"
#include "engine/data/files/file_system.h"
#include "engine/render/device/render_device.h"
#include "engine/render/resources/texture_manager.h"
#include "game/stage/cameras/camera_element.h"
#include "game/stage/characters/dancer_studio.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/draw_recorder.h"
#include "game/stage/models/puppet.h"

namespace tavrolo {
namespace {

using enum CharacterAnimation;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kWidth = 640, kHeight = 360;

/// A wardrobe of balls: a head and a hand of skin, green hair, and a body that is red or blue.
class Dancers : public DancerStudio {
protected:
    void OpenWithPuppets(bool graphics, const std::vector<uint8_t>& skeleton = puppet::ModelFile({})) {
        StartGame({.width = kWidth, .height = kHeight, .graphics = graphics});
        // The sandbox, ahead of the pack.
        FileSystem& files = FileSystem::Instance();
        files.SetRoot(PathOf(""));
        files.AddDevice(std::make_unique<DiskFileDevice>(files), 2);
        WriteFile("dvdpc/common/customization.bin", EncodeCast({}));
        WriteFile("dvdpc/common/characters/meshes/femaleskeleton.snw", skeleton);
        WriteFile("dvdpc/common/characters/meshes/maleskeleton.snw", puppet::ModelFile({}));
        WriteFile("slide.snw", puppet::SlideFile({-1, 0, 0}));
        for (const char* ramp : {"skin", "hair", "cloth"})
            Paint(std::string("colorramps/") + ramp + "ramp", Color32::kBlack);
        SetUpStage();

        Stock(Slot::Base,
              {{{0, 1.6f, 0}, 0.25f, puppet::Cog, "body_m"}, {{0.2f, 0.8f, 0.6f}, 0.12f, puppet::Hand, "body_m"}},
              {{"skin", {220, 170, 130}}});
        Stock(Slot::Hair, {{{0, 1.85f, 0}, 0.18f, puppet::Cog, "hair_m"}}, {{"green", {0, 200, 0}}});
        Stock(Slot::UpperBody, {{{0, 0.9f, 0}, 0.5f}}, {{"red", {200, 0, 0}}, {"blue", {0, 0, 200}}});
    }

    void Paint(const std::string& name, Color32 color) {
        for (const char* quality : {"hi/", "lo/"}) {
            WriteImage("dvdpc/common/characters/textures/" + (quality + name) + ".tga", SolidImage(2, 2, color));
        }
    }

    void Stock(Slot slot, const std::vector<puppet::Ball>& balls, const std::map<std::string, Color32>& colors) {
        auto& mesh = Wardrobe::Instance().GetConfig(Gender::Female, slot).meshConfigs.emplace_back();
        mesh.meshHigh = mesh.meshLow = std::to_string(static_cast<int>(slot)) + ".snw";
        WriteFile(mesh.meshHigh, puppet::ModelFile(balls));
        for (const auto& [name, color] : colors) {
            Paint(name, color);
            mesh.colorConfigs.push_back({name + ".timg", name + ".timg", {}});
        }
    }

    /// The colourings are in order of name.
    static CustomizationOptions InRed() { return Wearing(1); }
    static CustomizationOptions Wearing(int color) {
        CustomizationOptions options;
        options.SetColor(Slot::UpperBody, color);
        return options;
    }

    static std::vector<std::string> TexturesOf(const Character& character) {
        std::vector<std::string> names;
        for (const auto* material : character.materials) names.push_back(material->texture->GetName());
        return names;
    }

    static void FinishLoads() {
        while (CustomizationManager::Instance().IsLoadPending()) CustomizationManager::Instance().Update(0);
    }

    /// The pixel that shows a point of the world.
    Color32 PixelAt(const Image& image, const Vector3& point) const {
        const Vector4 clip = camera.GetProjection() * camera.GetView() * Vector4(point, 1);
        return image.GetPixel(TruncateToInt((1 + clip.x / clip.w) * kWidth / 2),
                              TruncateToInt((1 - clip.y / clip.w) * kHeight / 2));
    }

    CharacterManager& Manager() { return CharacterManager::Instance(); }
};

TEST_F(Dancers, AreLitFromTheLightsSideOutlinedAndShadowed) {
    OpenWithPuppets(true);
    lightmap.lights[0].direction = kAxisX;
    for (const Quality quality : {Quality::High, Quality::Low}) {
        CustomizationOptions options = InRed();
        options.SetQuality(quality);
        Manager().RemoveCharacters();
        AddDancer(options);
        Advance(0);
        const Image picture = Shoot("puppet");

        EXPECT_GT(PixelAt(picture, {-0.35f, 1, 0}).R(), PixelAt(picture, {0.35f, 1, 0}).R() + 50);
        EXPECT_GT(PixelAt(picture, {0, 1.95f, 0}).G(), 90) << "hair";
        EXPECT_LT(PixelAt(picture, {0, 0, 0}).B(), PixelAt(picture, {1.8f, 0, 0}).B() / 2) << "shadow";

        int x = 0;
        while (x < kWidth && picture.GetPixel(x, kHeight / 2).WithAlpha(255) == kBackdrop) ++x;
        EXPECT_LT(picture.GetPixel(x, kHeight / 2).R(), 30) << "outline";
        EXPECT_GT(picture.GetPixel(x + 4, kHeight / 2).R(), 150);
    }
}

TEST_F(Dancers, AreLaidOnTheSceneOnlyOnceAllHaveBeenPlaced) {
    OpenWithPuppets(true);
    AddDancer(InRed());
    Advance(0);
    AddDancer(InRed(), {2, 0, 0});
    // The body is what the level fills in round: without it the screen shows the backdrop there.
    EXPECT_EQ(PixelAt(Shoot("puppet_unplaced"), {0, 0.9f, -0.4f}).WithAlpha(255), kBackdrop);
    Advance(0);
    EXPECT_GT(PixelAt(Shoot("puppet_placed"), {0, 0.9f, -0.4f}).R(), 100);
    // The depths in its picture's alpha are read texel by texel, never blended.
    EXPECT_EQ(RenderDevice::Instance().GetMainWindow().GetResolvedTexture()->GetSamplerState().filter, Filter::Point);
}

TEST_F(Dancers, AreNotInkedWhereTheScreensEdgeCutsThem) {
    OpenWithPuppets(true);
    AddDancer(InRed());
    // So close that the body runs off the top of the screen.
    camera.transform.SetTranslation({0, 0.75f, -1.1f});
    Advance(0);
    const Image picture = Shoot("puppet_cut");
    for (const int x : {kWidth / 2 - 120, kWidth / 2, kWidth / 2 + 120}) {
        EXPECT_GT(picture.GetPixel(x, 0).R(), 150) << x;
        EXPECT_NEAR(picture.GetPixel(x, 0).R(), picture.GetPixel(x, 10).R(), 3) << x;
    }
}

TEST_F(Dancers, AReflectionShowsItsOutsideAndStandsBeyondTheMirror) {
    OpenWithPuppets(true);
    lightmap.lights[0].direction = kAxisZ;
    AddDancer(InRed(), {-1, 0, -3}, true);
    camera.transform.SetTranslation({1, 1, -10});
    Advance(0);

    const Vector3 reflection(-1, 1, 2 * CharacterManager::kMirrorPlaneZ + 3);
    EXPECT_LT((Manager().GetPosition(1) - reflection).Length(), 1e-3f);
    // Its inside would face away from the light.
    const Image picture = Shoot("puppet_mirror");
    EXPECT_GT(PixelAt(picture, reflection).R(), 190);
}

TEST_F(Dancers, GlowRoundTheirEdgeFromAnyCamera) {
    OpenWithPuppets(true);
    AddDancer(InRed());
    Manager().SetGlowColor(0, ColorF::kYellow);
    camera.transform = Transform({-4, 1, 0}, Quaternion(kAxisY, kHalfPi));
    Advance(0);

    const Image glow = ShootGlow("puppet_glow");
    EXPECT_EQ(PixelAt(glow, {0, 0.9f, 0.514f}), Color32(255, 255, 0));
    EXPECT_EQ(PixelAt(glow, {0, 0.9f, 0}), Color32::kBlack);
}

TEST_F(Dancers, PlayPauseSeekAndLoop) {
    OpenWithPuppets(false);
    Character& dancer = AddDancer(InRed(), {}, true);
    dancer.LoadAnimation(StartPractice, "slide.snw");
    dancer.LoadAnimation(EndPracticeBad, "slide.snw");
    const auto placeAfter = [&](float seconds) {
        Advance(seconds);
        return Manager().GetPosition(0).x;
    };

    dancer.PlayAnimation(StartPractice);
    EXPECT_NEAR(placeAfter(0.5f), 0.25f, 1e-3f) << "a reflection must not advance it twice";
    Manager().SetPaused(true);
    EXPECT_NEAR(placeAfter(1), 0.25f, 1e-3f);
    Manager().SetPaused(false);
    Manager().SetAnimationClock(1);
    EXPECT_NEAR(placeAfter(0), 0.5f, 1e-3f);
    EXPECT_NEAR(placeAfter(2), 1, 1e-3f);

    dancer.ReleaseAnimationControls();
    dancer.PlayAnimation(EndPracticeBad);
    dancer.PlayAnimation(MenuLoop);
    Advance(2.5f);
    EXPECT_NEAR(dancer.GetControl(EndPracticeBad)->GetClampedLocalClock(), 0.5f, 1e-3f);

    dancer.ApplyCustomization(InRed(), true);
    EXPECT_EQ(dancer.GetControl(EndPracticeBad), nullptr);
}

TEST_F(Dancers, ReflectionsCountTowardTheLimitButNotAsDancers) {
    OpenWithPuppets(false);
    AddDancer(InRed(), {}, true);
    Character& second = AddDancer(InRed());
    EXPECT_EQ(Manager().AddCharacter(std::make_unique<Character>(), true), nullptr);
    EXPECT_EQ(Manager().GetCharacterCount(), 3);
    EXPECT_EQ(Manager().GetDancer(1), &second);
    EXPECT_EQ(Manager().GetEntryOfDancer(1), 2);
}

TEST_F(Dancers, TrailsAreSpreadAlongTheLimbsPath) {
    OpenWithPuppets(false);
    std::vector<float> trail;
    CharacterStage stage;
    stage.trails.intervals = {0.4f, 0};
    stage.trails.emit = [&](int, const Vector3& point) { trail.push_back(std::round(point.x * 1000)); };
    Manager().SetStage(stage);

    Character& dancer = AddDancer(InRed());
    dancer.LoadAnimation(Choreography, "slide.snw");
    dancer.PlayAnimation(Choreography);
    Advance(0);
    Manager().SetLimbParticles(0, true);
    Advance(1);
    EXPECT_THAT(trail, ElementsAre(-875, -750, -625));
}

TEST_F(Dancers, OnlyTheNewestOutfitFromTheWorkerThreadIsPutOn) {
    OpenWithPuppets(false);
    Character& dancer = AddDancer(InRed());
    const auto before = TexturesOf(dancer);

    CustomizationOptions bald = InRed();
    bald.SetMesh(Slot::Hair, 5);
    dancer.ChangeCustomization(bald, false);
    CustomizationManager::Instance().Update(0);
    dancer.ChangeCustomization(Wearing(0), false);
    while (CustomizationManager::Instance().IsLoadPending()) {
        EXPECT_EQ(TexturesOf(dancer), before);
        CustomizationManager::Instance().Update(0);
    }
    EXPECT_THAT(TexturesOf(dancer), ElementsAre(before[0], before[1], before[2], EndsWith("hi/blue.tga")));

    dancer.ChangeCustomization(bald, false);
    FinishLoads();
    EXPECT_EQ(dancer.GetModel()->meshes.size(), 3u);
}

TEST_F(Dancers, MayBeDeletedOrTheGameQuitWhileAThreadDressesThem) {
    OpenWithPuppets(false);
    const auto startDressing = [&] {
        auto dancer = std::make_unique<Character>();
        dancer->ApplyCustomization(InRed(), false);
        Manager().AddCharacter(std::move(dancer), false);
        Advance(0.1f);
        CustomizationManager::Instance().Update(0);
    };

    startDressing();
    Manager().RemoveCharacters();
    FinishLoads();

    // The main thread only waits, as it does when the player quits at a loading screen.
    startDressing();
    Character loaded;
    std::thread([&] { loaded.ApplyCustomization(InRed(), true); }).join();
    EXPECT_EQ(loaded.materials.size(), 4u);
    startDressing();
}

TEST_F(Dancers, DrawTheirHairApartAndLoseExactlyTheMeshesOfASlot) {
    OpenWithPuppets(false);
    CustomizableModel& model = *AddDancer(InRed()).GetModel();
    DrawRecorder recorder;
    const Matrix4x4 elsewhere = Transform({5, 0, 0}).GetMatrix();
    const auto drawn = [&](CustomizableModel::DrawMask mask) {
        recorder.textures.clear();
        const ScopedWorld marked(elsewhere);
        model.SetDrawMask(mask);
        model.Submit();
        EXPECT_EQ(RenderEngine::Instance().GetWorld(), elsewhere);
        return recorder.textures;
    };

    using enum CustomizableModel::DrawMask;
    const auto skin = EndsWith("hi/skin.tga"), hair = EndsWith("hi/green.tga"), top = EndsWith("hi/red.tga");
    EXPECT_THAT(drawn(Hair), ElementsAre(hair));
    EXPECT_THAT(drawn(Body), ElementsAre(skin, skin, top));
    EXPECT_THAT(drawn(None), IsEmpty());

    model.SetSlotFile(Slot::Hair, nullptr);
    model.RebuildDrawList();
    EXPECT_THAT(drawn(All), ElementsAre(skin, skin, top));
    EXPECT_EQ(model.meshes.size(), 3u);
}

TEST_F(Dancers, ShowBareSkinInItsOwnColoursWithoutAWholeSkinChoice) {
    OpenWithPuppets(false);
    // A top that is all skin.
    WriteFile("3.snw", puppet::ModelFile({{{0, 0.9f, 0}, 0.5f, puppet::Cog, "body_m"}}));
    Paint("plain", Color32::kWhite);
    const auto top = [&](const CustomizationOptions& options) { return AddDancer(options).materials.back(); };

    // A skin colouring that does not exist.
    CustomizationOptions unknown = InRed();
    unknown.SetColor(Slot::Base, 7);
    const CharacterShaderMaterial* bare = top(unknown);
    EXPECT_THAT(std::string(bare->texture->GetName()), EndsWith("hi/plain.tga"));
    EXPECT_THAT(std::string(bare->colorRamp->GetName()), EndsWith("colorramps/skinramp.tga"));

    // One that exists, of a base with a mesh that has none.
    Wardrobe::Instance().GetConfig(Gender::Female, Slot::Base).meshConfigs.emplace_back();
    EXPECT_THAT(std::string(top(InRed())->texture->GetName()), EndsWith("hi/plain.tga"));
}

TEST_F(Dancers, WearTheBlackRampOnTheirTeethAndShowItMissingWithoutIt) {
    OpenWithPuppets(false);
    WriteFile("0.snw", puppet::ModelFile({{{0, 1.6f, 0.2f}, 0.05f, puppet::Cog, "body_m", false, "geoTeethShape"}}));
    // A folder without ramps.
    FileSystem::Instance().AddShortcut("[TEXP]", "[CP]/Characters/Bare");
    Character& dancer = AddDancer(InRed());
    const auto teeth = [&] { return dancer.materials.at(0); };
    EXPECT_EQ(std::string(teeth()->colorRamp->GetName()), TextureManager::kMissingTexture);

    FileSystem::Instance().AddShortcut("[TEXP]", "[CP]/Characters/Textures");
    Paint("colorramps/blackramp", Color32::kBlack);
    dancer.ChangeCustomization(InRed(), true);
    EXPECT_THAT(std::string(teeth()->colorRamp->GetName()), EndsWith("colorramps/blackramp.tga"));
    EXPECT_EQ(teeth()->colorRamp->GetSamplerState().addressU, AddressMode::Clamp);
    EXPECT_THAT(std::string(teeth()->texture->GetName()), EndsWith("hi/skin.tga"));
}

TEST_F(Dancers, StandBareWithoutTheirWardrobe) {
    OpenWithPuppets(false);
    CustomizationManager& manager = CustomizationManager::Instance();
    manager.Deinit();
    WriteText("dvdpc/common/customization.bin", "damaged");
    manager.Init();
    EXPECT_TRUE(manager.LoadSkeletons());
    EXPECT_THAT(TakeReports(), HasSubstr("Customization"));
    EXPECT_THAT(AddDancer(InRed()).GetModel()->meshes, IsEmpty());
}

TEST_F(Dancers, AreNotBuiltOnASkeletonThatIsMissingWhileTheOtherGenderIs) {
    OpenWithPuppets(false);
    CustomizationManager& manager = CustomizationManager::Instance();
    manager.Deinit();
    // Only the male skeleton is left anywhere.
    FileSystem::Instance().AddShortcut("[CP]", "elsewhere");
    WriteFile("elsewhere/characters/meshes/maleskeleton.snw", puppet::ModelFile({}));
    manager.Init();
    EXPECT_FALSE(manager.LoadSkeletons());
    EXPECT_THAT(TakeReports(), HasSubstr("femaleSkeleton.snw> could not be found"));

    auto female = std::make_unique<Character>();
    female->ApplyCustomization(InRed(), true);
    EXPECT_EQ(female->GetModel(), nullptr);
    female->LoadAnimation(MenuLoop, "slide.snw");
    female->PlayAnimation(MenuLoop);
    CustomizationOptions maleOptions = InRed();
    maleOptions.SetGender(Gender::Male);
    auto male = std::make_unique<Character>();
    male->ApplyCustomization(maleOptions, true);
    EXPECT_NE(male->GetModel(), nullptr);

    // The stage goes on with the dancer who has no body.
    Manager().AddCharacter(std::move(female), true);
    Manager().AddCharacter(std::move(male), false);
    Advance(0.5f);
    Manager().RenderOffscreenPass();
    Manager().RenderGlowSources();
    Manager().RenderBlobShadows();
    EXPECT_EQ(Manager().GetCharacterCount(), 3);
}

TEST_F(Dancers, WithoutACentreOfGravityStandWhereTheirModelIs) {
    std::vector<uint8_t> skeleton = puppet::ModelFile({});
    const std::string_view name = "bjCOG";
    const auto at = std::ranges::search(skeleton, name).begin();
    ASSERT_NE(at, skeleton.end());
    at[2] = 'X';
    OpenWithPuppets(false, skeleton);

    CustomizationOptions bare;
    for (const Slot slot : kSlots) bare.SetMesh(slot, 9);
    AddDancer(bare, {2, 0, 1});
    Advance(0);
    EXPECT_THAT(Manager().GetPosition(0), IsCloseTo({2, 0, 1}));
}

TEST_F(Dancers, StageCameraSnapsToABoneAndThenFollowsItSmoothly) {
    OpenWithPuppets(false);
    Character& dancer = AddDancer(InRed(), {1, 0, 0});
    CameraElement lens;
    Fill(lens, {Number("Position", {0, 1.5, -4}), Number("Target Type", 1), Number("Target Bone Index", puppet::Hand),
                Number("Target offset", {0, 0.5, 0}), Number("Target Smoother", 2)});
    const auto sight = [&] { return lens.transform.GetRotation().Rotate(kAxisZ); };

    lens.Restart(false);
    EXPECT_THAT(sight(), IsCloseTo(kAxisZ));
    dancer.GetModel()->transform.SetTranslation({9, 0, 0});
    lens.Update(0.25f);
    EXPECT_THAT(sight(), IsCloseTo(Vector3(1, 0, 1).Normalized()));

    // Without a bone it aims at the floor, here moved to the right and away.
    dancer.GetModel()->transform.SetTranslation({});
    Fill(lens, {Number("Target Bone Index", 99), Number("Target offset", {3, 1.5, 2})});
    lens.Restart(false);
    EXPECT_THAT(sight(), IsCloseTo(Vector3(3, 0, 6).Normalized()));
}

TEST(DancerOutline, ThinsAndFadesWithDepthAndTheGlowSwellsBeyondAMetre) {
    struct Case {
        float depth;
        float size;
        int alpha;
        float growth;
    };
    // 2 / depth^0.3 pixels, inked at that times 255, at most 255; the glow swells by 1 - 1 / depth, and not nearer.
    constexpr Case kCases[] = {
        {0.5f, 2.4623f, 255, 0}, {1, 2, 255, 0}, {2, 1.6245f, 255, 0.5f}, {20, 0.8142f, 208, 0.95f}};
    for (const Case& c : kCases) {
        const CharacterManager::Outline outline = CharacterManager::OutlineAt(c.depth);
        EXPECT_NEAR(outline.size, c.size, 1e-4f) << c.depth;
        EXPECT_EQ(outline.alpha, c.alpha) << c.depth;
        EXPECT_FLOAT_EQ(CharacterManager::GlowGrowthAt(c.depth), c.growth) << c.depth;
    }
}

}  // namespace
}  // namespace tavrolo
