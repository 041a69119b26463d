#include "engine/frame/sinew_startup.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/draw_recorder.h"
#include "game/stage/level/elements/general_game_element.h"
#include "game/stage/models/puppet.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

using LevelProps = EngineTest;

TEST_F(LevelProps, AreFoundByNumberAndRepeatTheirAnimations) {
    InitializeSinew();
    StartEngine({.graphics = false});
    const auto ball = puppet::ModelFile({{{0, 1, 0}, 0.5f, puppet::Cog, "m", true}});
    for (const char* name : {"a/props/a_model0", "a/props/a_model1", "a/props/a_model3", "b/props/b_model1"}) {
        WriteFile(std::string("dvdpc/common/levels/") + name + ".snw", ball);
    }
    WriteFile("dvdpc/common/levels/a/props/a_model1_animation1.snw", puppet::SlideFile({4, 0, 0}));
    EXPECT_EQ(LoadProps("B").size(), 1u);

    const Props props = LoadProps("A");
    DrawRecorder recorder;
    for (const auto& prop : props) {
        for (int frame = 0; frame < 10; ++frame) prop->Update(0.25f);
        prop->Submit();
    }
    EXPECT_THAT(recorder.places, testing::ElementsAre(IsCloseTo({}), IsCloseTo({1, 0, 0})));
}

}  // namespace
}  // namespace tavrolo
