#include "sinew/graph/dag2/utilities.h"

#include <cmath>

#include "sinew/graph/dag2/instance.h"
#include "sinew/log_capture.h"
#include "sinew/tube_model.h"

namespace sinew {
namespace {

using testing::ElementsAre;

struct Dag2Utilities : testing::Test, TubeModel {
    ~Dag2Utilities() override { FreeMemoryArena(arena); }

    LeakCheck leaks;
    LogCapture log;
    sinew_memory_arena* arena = NewMemoryArena();
};

TEST_F(Dag2Utilities, AStateWordIsReadWhereverItLiesAndOffsetZeroReadsNothing) {
    const uint8_t state[] = {0xAA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    const struct {
        int32_t offset;
        uint32_t word;
    } cases[] = {{0, 0}, {1, 0x04030201}, {2, 0x05040302}, {5, 0x08070605}};
    for (const auto& c : cases) EXPECT_EQ(ReadDag2StateWord(c.offset, nullptr, state), c.word) << c.offset;
}

TEST_F(Dag2Utilities, PosesInAnArenaAreAlignedAndOnlyTheModelsIsAtRest) {
    // Arena memory is not cleared: poison it, so that a pose left unfilled shows.
    SetArenaAlignment(arena, 1);
    std::fill_n(static_cast<uint8_t*>(MemoryArenaPush(arena, 3)), 3, 0xFF);

    sinew_local_pose* empty = NewLocalPoseInArena(skeleton, arena);
    sinew_model_instance* instance = InstantiateModel(model);
    sinew_local_pose* rest = NewLocalPoseForModelInArena(*instance, arena);
    FreeModelInstance(instance);
    for (sinew_local_pose* pose : {empty, rest}) {
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pose) % 16, 0u);
        EXPECT_EQ(GetLocalPoseBoneCount(*pose), 3);
    }
    for (int32_t bone = 0; bone < 3; ++bone) {
        EXPECT_EQ(rest->Transforms[bone].Transform.Position[1], bones[bone].Transform.Position[1]) << bone;
        EXPECT_EQ(rest->Transforms[bone].Weight, 1) << bone;
        EXPECT_EQ(empty->Transforms[bone].Weight, 0) << bone;
    }
    EXPECT_EQ(GetArenaAlignment(arena), 1);
}

TEST_F(Dag2Utilities, AModelInstanceWithoutASkeletonGetsNoPose) {
    sinew_model_instance* instance = InstantiateModel(model);
    const sinew_skeleton* own = std::exchange(instance->Skeleton, nullptr);
    EXPECT_EQ(NewLocalPoseForModelInArena(*instance, arena), nullptr);
    log.Expect("Skeleton");
    instance->Skeleton = own;
    FreeModelInstance(instance);
}

TEST_F(Dag2Utilities, NoRootMotionZeroesBothVectorsAndSaysSo) {
    float translation[3] = {NAN, NAN, NAN}, rotation[3] = {NAN, NAN, NAN};
    const sinew_dag2_node node{};
    sinew_dag2_instance instance{};
    EXPECT_FALSE(GetNoRootMotion(node, instance, 0, 1, 1, translation, rotation));
    EXPECT_THAT(translation, ElementsAre(0, 0, 0));
    EXPECT_THAT(rotation, ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace sinew
