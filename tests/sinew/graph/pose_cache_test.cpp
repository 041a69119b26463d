#include "sinew/graph/pose_cache.h"

#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/sinew.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct PoseCacheTest : testing::Test {
    static int Count(const dag_pose_cache_entry* entry) {
        int count = 0;
        for (; entry; entry = entry->Next) ++count;
        return count;
    }
    int Idle() const { return Count(cache->FreeList); }
    int InUse() const { return Count(cache->InUseList); }

    sinew_local_pose* PoseOfInUseHead() const { return reinterpret_cast<sinew_local_pose*>(cache->InUseList + 1); }

    ~PoseCacheTest() override { FreePoseCache(cache); }

    LeakCheck leaks;
    sinew_pose_cache* cache = NewPoseCache();
};

TEST_F(PoseCacheTest, ARequestLargerThanAnyBeforeDiscardsTheSmallerEntries) {
    sinew_local_pose* small = GetPoseFromCache(cache, 50);
    sinew_local_pose* large = GetPoseFromCache(cache, 60);
    ASSERT_TRUE(small && large);
    EXPECT_TRUE(IsCachedPoseUndersized(cache, small));
    EXPECT_FALSE(IsCachedPoseUndersized(cache, large));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(GetLocalPoseEntryArray(*large)) % 16, 0u);

    ReleasePoseToCache(cache, small);
    ReleasePoseToCache(cache, large);
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(Idle(), 1);
    EXPECT_EQ(GetPoseFromCache(cache, 10), large);
}

TEST_F(PoseCacheTest, APoseReportsItsRequestWhileOutAndItsCapacityOnceBack) {
    ReleasePoseToCache(cache, GetPoseFromCache(cache, 60));
    sinew_local_pose* pose = GetPoseFromCache(cache, 40);
    EXPECT_EQ(GetLocalPoseBoneCount(*pose), 40);
    ReleasePoseToCache(cache, pose);
    EXPECT_EQ(GetLocalPoseBoneCount(*pose), 60);
}

TEST_F(PoseCacheTest, PosesComeBackInAnyOrderAndAreReusedLastReleasedFirst) {
    sinew_local_pose* poses[3] = {GetPoseFromCache(cache, 4), GetPoseFromCache(cache, 4), GetPoseFromCache(cache, 4)};
    ReleasePoseToCache(cache, poses[1]);  // From the middle of the in-use list,
    ReleasePoseToCache(cache, poses[2]);  // its head,
    EXPECT_EQ(InUse(), 1);
    EXPECT_EQ(cache->InUseList->Prev, nullptr);
    ReleasePoseToCache(cache, poses[0]);  // and its last.
    EXPECT_EQ(InUse(), 0);
    EXPECT_THAT((std::vector{GetPoseFromCache(cache, 4), GetPoseFromCache(cache, 4), GetPoseFromCache(cache, 4)}),
                ElementsAre(poses[0], poses[2], poses[1]));
    ReleaseAllCachedPoses(cache);
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(Idle(), 3);
    ReleaseAllCachedPoses(cache);
    EXPECT_EQ(Idle(), 3);
}

TEST_F(PoseCacheTest, APoseFromElsewhereIsReportedAndLeftAlone) {
    Owned<sinew_local_pose> stranger(NewLocalPose(4));
    sinew_local_pose* mine = GetPoseFromCache(cache, 4);
    LogCapture log;
    ReleasePoseToCache(cache, stranger.get());
    EXPECT_TRUE(IsCachedPoseUndersized(cache, stranger.get()));
    EXPECT_TRUE(IsCachedPoseUndersized(cache, nullptr));
    ReleasePoseToCache(cache, nullptr);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("(char*)Entry =="), HasSubstr("(char*)Entry =="),
                                          "Pose is not allowed to be NULL"));
    EXPECT_EQ(cache->InUseList->Next, nullptr);
    EXPECT_EQ(PoseOfInUseHead(), mine);
}

TEST_F(PoseCacheTest, APoseGivenBackTwiceIsReportedAndHandedOutOnce) {
    sinew_local_pose* kept = GetPoseFromCache(cache, 4);
    sinew_local_pose* pose = GetPoseFromCache(cache, 4);
    ReleasePoseToCache(cache, pose);
    LogCapture log;
    ReleasePoseToCache(cache, pose);
    ASSERT_THAT(log.messages, ElementsAre(HasSubstr("Cache->InUseList == Entry")));
    EXPECT_EQ(Idle(), 1);
    EXPECT_EQ(PoseOfInUseHead(), kept);
    sinew_local_pose* again = GetPoseFromCache(cache, 4);
    EXPECT_EQ(again, pose);
    EXPECT_NE(GetPoseFromCache(cache, 4), again);
}

TEST_F(PoseCacheTest, ARestPoseMatchesItsSkeleton) {
    Owned<sinew_skeleton> skeleton(NewSkeleton(3));
    for (int i = 0; i < 3; ++i) {
        const float position[3] = {float(i), 2, 3};
        SetTransformWithIdentityCheck(skeleton->Bones[i].Transform, position, kIdentityQuaternion, kIdentity3x3);
    }
    sinew_model model = {"m", skeleton.get(), {}, {}};
    sinew_local_pose* pose = GetRestPoseFromCache(cache, &model);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(GetLocalPoseBoneCount(*pose), 3);
    EXPECT_EQ(GetLocalPoseTransform(*pose, 2)->Position[0], 2);

    LogCapture log;
    model.Skeleton = nullptr;
    EXPECT_EQ(GetRestPoseFromCache(cache, &model), nullptr);
    EXPECT_THAT(log.messages, ElementsAre("Skeleton is not allowed to be NULL"));
}

TEST(GlobalPoseCache, ClearingFreesEveryEntryAndStartsAfresh) {
    LeakCheck leaks;
    sinew_pose_cache* global = GetGlobalPoseCache();
    ReleasePoseToCache(global, GetPoseFromCache(global, 8));
    GetPoseFromCache(global, 12);
    ClearGlobalPoseCache();
    EXPECT_EQ(global->BoneCount, 0);
    EXPECT_EQ(global->FreeList, nullptr);
    EXPECT_EQ(global->InUseList, nullptr);
}

}  // namespace
}  // namespace sinew
