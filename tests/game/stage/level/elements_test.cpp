#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/editable/editable_box.h"
#include "game/stage/level/editable/editable_sphere.h"
#include "game/stage/level/elements/game_element_bin.h"
#include "game/stage/level/elements/global_character_information.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

using Elements = EngineTest;

struct Clock : GameElement {
    void Update(float dt) override { time += dt; }
    float time = 0;
};

TEST_F(Elements, BinDrivesExactlyItsOwnClass) {
    struct AlarmClock : Clock {};
    RegisterGameElement<Clock>("Clock");
    const auto bin = GameElementBinFactory::Instance().Create("GameElementBinClock");
    EXPECT_FALSE(bin->IsOfType(AlarmClock()));

    Clock clock;
    ASSERT_TRUE(bin->IsOfType(clock));
    bin->Add(clock);
    bin->UpdateAll(2);
    EXPECT_EQ(clock.time, 2);
}

TEST_F(Elements, CharacterInformationReplacesItsSections) {
    GlobalCharacterInformation stored, loaded;
    stored.animationSections = {{"b", {"wave", "bow"}}, {"a", {}}};
    loaded.animationSections = {{"old", {"1", "2", "3"}}};
    BinarySerializerFromObject writer;
    stored.Serialize(writer);
    Fill(loaded, writer.GetFields());

    std::vector<String> names;
    EXPECT_TRUE(loaded.GetAnimationSectionNames(names));
    EXPECT_THAT(names, ElementsAre("a", "b"));
    EXPECT_TRUE(loaded.GetAnimationSection("b", names));
    EXPECT_THAT(names, ElementsAre("wave", "bow"));
    EXPECT_FALSE(loaded.GetAnimationSection("old", names));
    EXPECT_THAT(names, ElementsAre());
}

TEST_F(Elements, HandlesTakeTheirShapeFromTheirFields) {
    EditableBox box;
    Fill(box, {Number("Size", {2, 2, 2}),
               Group("Transformation", {Number("Rotation", {0.7071, 0, 0, 0.7071}), Number("Scale", {1, 0.5, 1})})});
    EXPECT_NEAR(box.HitTest({{0, 0, -10}}).value_or(0), 9, 1e-4f);
    EXPECT_FALSE(box.HitTest({{0, 0.6f, -10}}));

    EditableSphere sphere;
    Fill(sphere, {Group("Sphere", {Number("Center", {1, 2, 3}), Number("Radius", 2)})});
    EXPECT_THAT(sphere.transform.ApplyToPoint(kAxisX), IsCloseTo({3, 2, 3}));
}

TEST_F(Elements, BoxIsLabelledOnlyInFrontOfTheCamera) {
    StartEngine({.width = 128, .height = 64});
    const Object owner("HHHH");
    EditableBox box;
    box.owner = &owner;
    const auto whitePixelsAt = [&](float z) {
        box.transform.SetTranslation({0, 0, z});
        const PerspectiveCamera camera;
        return CountPixels(Draw([&] {
                               const ScopedCamera scene(camera);
                               box.DrawHighlighted(true);
                           }),
                           Color32::kWhite);
    };
    EXPECT_GT(whitePixelsAt(5), 40);
    EXPECT_EQ(whitePixelsAt(-5), 0);
}

}  // namespace
}  // namespace tavrolo
