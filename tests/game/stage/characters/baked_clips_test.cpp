#include "game/stage/characters/dancer_studio.h"

namespace tavrolo {
namespace {

class BakedClips : public DancerStudio, public testing::WithParamInterface<Gender> {};

// A clip that is missing is reported, but one that does not fit the skeleton leaves the dancer at rest without a word.
TEST_P(BakedClips, MoveEveryCharacter) {
    Open({.width = 1280, .height = 720});
    const std::string gender = GetParam() == Gender::Female ? "female" : "male";
    for (int base = 0; base < 3; ++base) {
        CustomizationOptions options;
        options.SetGender(GetParam());
        options.SetMesh(Slot::Base, base);
        options.ApplyDefaults();
        Character& dancer = AddDancer(options, {static_cast<float>(base - 1) * 1.3f, 0, 0});
        dancer.LoadDanceAnimations();
        dancer.LoadPracticeAnimations();
        dancer.LoadMenuAnimation();
        dancer.LoadAnimation(CharacterAnimation::Choreography, "[CP]/Characters/anims/dancenow_" + gender + ".snw");

        for (int id = static_cast<int>(CharacterAnimation::MenuLoop); id >= 0; --id) {
            dancer.ReleaseAnimationControls();
            dancer.PlayAnimation(static_cast<CharacterAnimation>(id));
            Advance(0.1f);
            const Vector3 before = dancer.GetModel()->boundingBox.GetCenter();
            Advance(0.7f);
            EXPECT_NE(dancer.GetModel()->boundingBox.GetCenter(), before) << base << ' ' << id;
        }
    }
    Advance(30);
    Shoot("dancing_" + gender);
}

TEST_P(BakedClips, DressedByTheWorkerDanceAndHoldStillWhilePaused) {
    Open({.width = 640, .height = 360});
    const std::string gender = GetParam() == Gender::Female ? "female" : "male";
    CustomizationOptions options;
    options.SetGender(GetParam());
    options.ApplyDefaults();

    auto dressing = std::make_unique<Character>();
    dressing->ApplyCustomization(options, false);
    EXPECT_TRUE(dressing->materials.empty());
    while (CustomizationManager::Instance().IsLoadPending()) CustomizationManager::Instance().Update(0);
    Character& dancer = *CharacterManager::Instance().AddCharacter(std::move(dressing), false);
    EXPECT_GE(dancer.materials.size(), 6u);
    dancer.GetModel()->transform.SetRotation(Quaternion(kAxisY, -kPi));

    dancer.LoadAnimation(CharacterAnimation::Choreography, "[CP]/Characters/anims/dancenow_" + gender + ".snw");
    dancer.PlayAnimation(CharacterAnimation::Choreography);
    Advance(2);
    const Image early = Shoot("worker_dressed_" + gender);
    Advance(0.5f);
    const Image later = Shoot("worker_dressed_" + gender + "_later");
    EXPECT_NE(early, later);

    CharacterManager::Instance().SetPaused(true);
    Advance(0.5f);
    EXPECT_EQ(Shoot("worker_dressed_" + gender + "_paused"), later);
}

INSTANTIATE_TEST_SUITE_P(, BakedClips, testing::Values(Gender::Female, Gender::Male));

}  // namespace
}  // namespace tavrolo
