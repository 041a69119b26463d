#include "sinew/playback/stat_hud.h"

#include <cfloat>

#include <gmock/gmock.h>

#include "sinew/playback/playback_fixture.h"

namespace sinew {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct StatHUDTest : PlaybackFixture {
    ~StatHUDTest() override {
        for (sinew_model_instance* other : others) FreeModelInstance(other);
    }

    std::vector<std::string> Dump(const StatHUD& hud) {
        char** lines = DumpStatHUD(&hud);
        std::vector<std::string> text;
        for (char** line = lines; *line; ++line) text.emplace_back(*line);
        FreeStatHUDDump(lines);
        return text;
    }

    Owned<StatHUD> Capture() { return Owned<StatHUD>(CaptureStatHUD(77)); }

    sinew_bone wideBones[5] = {{"a", -1, kIdentityTransform},
                               {"b", 0, kIdentityTransform},
                               {"c", 0, kIdentityTransform},
                               {"d", 0, kIdentityTransform},
                               {"e", 0, kIdentityTransform}};
    sinew_skeleton wideSkeleton = {"wide", {5, wideBones}};
    sinew_model wide = {"wide", &wideSkeleton, kIdentityTransform};
    std::vector<sinew_model_instance*> others = {InstantiateModel(model), InstantiateModel(wide)};
};

TEST_F(StatHUDTest, TheReportCountsWhatWasCreated) {
    Animate({{"mid", Constant({0, 2, 0}), Ramp(Turn(1, 0, 0, 0), Turn(1, 0, 0, 1))}});
    sinew_control& playing = Play();
    SetControlClock(playing, 2);
    sinew_control* idle = NewControl(-1, 1);
    SetControlWeight(*idle, 0);
    sinew_control* finished = NewControl(5, 1);
    SetControlFinishClock(*finished, 4);
    StartControlledPose(0, 1, *local, *others[1], nullptr);

    const Owned<StatHUD> hud = Capture();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->CallerValue, 77);
    EXPECT_EQ(hud->InstanceCount, 3);
    EXPECT_EQ(hud->BoneCount, 11);
    EXPECT_EQ(hud->SourceModelCount, 2);
    EXPECT_EQ(hud->MaxInstancesPerModel, 2);
    EXPECT_EQ(hud->MaxBonesPerModel, 5);
    EXPECT_EQ(hud->MaxControlsPerInstance, 1);
    EXPECT_EQ(hud->ControlCount, 4);
    EXPECT_EQ(hud->ActiveControlCount, 4);
    EXPECT_EQ(hud->ActiveWeightedControlCount, 3);
    EXPECT_EQ(hud->CompletableControlCount, 1);
    EXPECT_EQ(hud->CompletedControlCount, 1);
    EXPECT_EQ(hud->UnusedControlCount, 2);
    EXPECT_EQ(hud->MinClock, -1);
    EXPECT_EQ(hud->MaxClock, 5);
    EXPECT_EQ(hud->MinCompletionClock, 4);
    EXPECT_EQ(hud->MaxCompletionClock, 4);
    EXPECT_EQ(hud->TrackBindingCount, 1);
    EXPECT_EQ(hud->TrackBindingKinds[1][2][0][0], 1);  // Constant position, turning, no scale.

    const std::vector<std::string> text = Dump(*hud);
    for (const char* line :
         {"Model Instances:", "  Total instances: 3   Bones: 11   Source models: 2",
          "  Max instances/m: 2   Max bones/m: 5   Max controls/i: 1",
          "  Total controls: 4   Active: 4   A/Weighted: 3", "  Completable: 1   Completed: 1   Unused: 2",
          "  Completion range: (none)", "  (100%) CAI bindings: 1 + 0r = 1"}) {
        EXPECT_THAT(text, Contains(line));
    }
    EXPECT_THAT(text, Contains(HasSubstr("  Clock range: -1")));
}

TEST_F(StatHUDTest, AllocationsAreGroupedBySourceLineLargestFirst) {
    std::vector<Owned<void>> blocks;
    const int line = __LINE__ + 1;
    for (int i = 0; i < 3; ++i) blocks.emplace_back(Allocate(100000));
    const Owned<void> single(Allocate(200));

    const Owned<StatHUD> hud = Capture();
    ASSERT_NE(hud, nullptr);
    ASSERT_GT(hud->AllocationSiteCount, 1);
    const StatHUDAllocationSite& largest = hud->AllocationSites[0];
    EXPECT_EQ(largest.Line, line);
    EXPECT_THAT(largest.SourceFile, HasSubstr("stat_hud_test.cpp"));
    EXPECT_EQ(largest.Count, 3);
    EXPECT_EQ(largest.RequestedBytes, 300000);
    EXPECT_GT(largest.TotalBytes, 300000);
    int32_t count = 0, requested = 0;
    for (int32_t i = 0; i < hud->AllocationSiteCount; ++i) {
        const StatHUDAllocationSite& site = hud->AllocationSites[i];
        if (i > 0) {
            EXPECT_LE(site.TotalBytes, hud->AllocationSites[i - 1].TotalBytes);
        }
        count += site.Count;
        requested += site.RequestedBytes;
    }
    EXPECT_EQ(count, hud->AllocationCount);
    EXPECT_EQ(requested, hud->RequestedBytes);

    const std::vector<std::string> text = Dump(*hud);
    const int32_t share = int32_t(std::lround(float(largest.TotalBytes) / float(hud->TotalBytes) * 100));
    EXPECT_THAT(text, Contains("  " + std::to_string(share) + "% /stat_hud_test.cpp(" + std::to_string(line) +
                               "): 3 (292k / " + std::to_string(largest.TotalBytes / 1024) + "k)"));
}

TEST_F(StatHUDTest, ClockRangesWithoutControlsAndWithoutCompletion) {
    Owned<StatHUD> hud = Capture();
    EXPECT_EQ(hud->MinClock, 0);
    EXPECT_EQ(hud->MaxCompletionClock, 0);
    std::vector<std::string> text = Dump(*hud);
    EXPECT_THAT(text, Contains("  Clock range: 0.000000s - 0.000000s"));
    EXPECT_THAT(text, Contains("  Completion range: (none)"));

    NewControl(3, 1);
    hud = Capture();
    EXPECT_EQ(hud->MinCompletionClock, FLT_MAX);
    EXPECT_EQ(hud->MaxCompletionClock, -FLT_MAX);
    text = Dump(*hud);
    EXPECT_THAT(text, Contains(testing::AllOf(HasSubstr("  Completion range: 34028"), HasSubstr("s - -34028"))));

    SetControlFinishClock(*ControlsBegin(), FLT_MAX);
    NewControl(1, 1);
    SetControlFinishClock(*ControlsBegin(), 2.5f);
    EXPECT_THAT(Dump(*Capture()), Contains("  Completion range: 2.500000s - Infinity"));
}

}  // namespace
}  // namespace sinew
