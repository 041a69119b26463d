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

INSTANTIATE_TEST_SUITE_P(, BakedClips, testing::Values(Gender::Female, Gender::Male));

}  // namespace
}  // namespace tavrolo
