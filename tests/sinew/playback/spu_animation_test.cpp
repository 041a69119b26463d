#include <gmock/gmock.h>

#include "sinew/file/file_fixtures.h"
#include "sinew/playback/binding/spu_animation_binding.h"
#include "sinew/playback/playback_fixture.h"
#include "sinew/playback/spu_controlled_animation.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct SPUAnimationTest : PlaybackFixture {
    ~SPUAnimationTest() override { FlushAllIdleSPUAnimationBindings(); }

    StringPtr names[4] = {"tip", "nobody", "root", "take1:mid"};
    sinew_spu_transform_track tracks[1] = {{0, 0, 0, kIdentityTransform, 0, 4, 8, 0}};
    uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    sinew_spu_track_group group = {"TUBE", 0, {4, names}, {1, tracks}, {12, bytes}};
    Ptr<sinew_spu_track_group> groups[1] = {&group};
    sinew_spu_animation spu = {"spin", 2, 0.1f, 1, {1, groups}};
};

std::vector<int32_t> Bones(const SPUAnimationBinding& binding) {
    return {binding.TrackToBone, binding.TrackToBone + binding.TrackBoneCount};
}

TEST_F(SPUAnimationTest, EveryTrackLooksForItsBoneByNameOrByRule) {
    SPUAnimationBindingID id;
    InitSPUAnimationBindingID(id, spu, 0, &model);
    EXPECT_EQ(id.TrackGroup, &group);
    EXPECT_EQ(id.CurveBytes.Items.Get(), bytes);
    SPUAnimationBinding* plain = LookUpSPUAnimationBinding(id);
    ASSERT_NE(plain, nullptr);
    EXPECT_THAT(Bones(*plain), ElementsAre(2, -1, 0, -1));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(plain) % 16, 0u);

    id.TrackPattern = "take1:*";
    SPUAnimationBinding* ruled = LookUpSPUAnimationBinding(id);
    ASSERT_NE(ruled, plain);
    EXPECT_THAT(Bones(*ruled), ElementsAre(-1, -1, -1, 1));
    RemoveSPUAnimationBindingReference(plain);
    RemoveSPUAnimationBindingReference(ruled);
}

TEST_F(SPUAnimationTest, TheCacheSharesBindingsAndKeepsIdleOnesUpToItsLimit) {
    const BindingCacheCounters before = ReadSPUAnimationBindingCounters();
    SPUAnimationBindingID id;
    InitSPUAnimationBindingID(id, spu, 0, &model);
    SPUAnimationBinding* first = LookUpSPUAnimationBinding(id);
    EXPECT_EQ(LookUpSPUAnimationBinding(id), first);
    EXPECT_EQ(first->ReferenceCount, 2);
    RemoveSPUAnimationBindingReference(first);
    RemoveSPUAnimationBindingReference(first);
    BindingCacheCounters after = ReadSPUAnimationBindingCounters();
    EXPECT_EQ(after.Created - before.Created, 1);
    EXPECT_EQ(after.Hits - before.Hits, 1);
    EXPECT_EQ(after.Existing, before.Existing);  // The limit is 0: the idle binding went.

    SetSPUAnimationBindingCacheSize(4);
    RemoveSPUAnimationBindingReference(LookUpSPUAnimationBinding(id));
    EXPECT_EQ(ReadSPUAnimationBindingCounters().Existing, before.Existing + 1);
    SetSPUAnimationBindingCacheSize(0);

    InitSPUAnimationBindingID(id, spu, 1, &model);
    EXPECT_EQ(LookUpSPUAnimationBinding(id), nullptr);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("TrackGroupIndex 1 is out of range [0, 1)"),
                                          "ID.TrackGroup is not allowed to be NULL"));
    log.messages.clear();
}

TEST_F(SPUAnimationTest, AnSPUAnimationOnAnInstanceBindsButSamplesNothing) {
    Animate({{"mid", Constant({7, 7, 7})}});
    sinew_control* spin = StartSPUAnimationOnInstance(0, spu, *instance);
    ASSERT_NE(spin, nullptr);
    ControlBinding* binding = FirstModelBinding(*instance);
    ASSERT_NE(binding, ModelControlsEnd(*instance));
    const SPUControlledAnimationState* state = GetSPUControlledAnimationState(*binding);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->Binding, nullptr);
    EXPECT_EQ(state->Binding->ReferenceCount, 1);
    EXPECT_EQ(GetSPUControlledAnimationState(*binding), state);

    SetModelClock(*instance, 1);
    SampleModelAnimations(*instance, 0, 3, *local);
    for (int bone = 0; bone < 3; ++bone) {
        EXPECT_THAT(
            std::vector(local->Transforms[bone].Transform.Position, local->Transforms[bone].Transform.Position + 3),
            ElementsAre(0, bone > 0, 0));
    }
    const int32_t inUse = ReadSPUAnimationBindingCounters().InUse;
    FreeControl(spin);
    EXPECT_EQ(ReadSPUAnimationBindingCounters().InUse, inUse - 1);

    group.Name = "someone else";
    EXPECT_EQ(StartSPUAnimationOnInstance(0, spu, *instance), nullptr);
}

TEST_F(SPUAnimationTest, TheBuilderTakesMasksAndRetargetingPerTrackGroupAndRefusesBadIndices) {
    Owned<sinew_track_mask> mask(NewTrackMask(0.5f, 3));
    sinew_spu_controlled_animation_builder* builder = BeginSPUControlledAnimation(0.5f, spu);
    SetSPUTrackGroupTarget(*builder, 0, *instance);
    SetSPUTrackGroupModelMask(*builder, 0, mask.get());
    SetSPUTrackGroupTrackMask(*builder, 2, mask.get());
    SetSPUTrackGroupRetargeting(*builder, -1, &model, nullptr);
    EXPECT_THAT(log.messages,
                ElementsAre("TrackGroupIndex 2 is out of range [0, 1)", "TrackGroupIndex -1 is out of range [0, 1)"));
    log.messages.clear();
    sinew_control* control = EndSPUControlledAnimation(builder);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Clock, 0.5f);
    EXPECT_EQ(control->LocalDuration, 2);
    const SPUControlledAnimationState* state = GetSPUControlledAnimationState(*FirstModelBinding(*instance));
    EXPECT_EQ(state->ModelMask, mask.get());
    EXPECT_EQ(state->TrackMask, nullptr);
    EXPECT_EQ(state->AccumulationMode, AccumulationMode::None);
    FreeControl(control);
}

TEST_F(SPUAnimationTest, AFileOfAnotherVersionIsConvertedOnceAndKept) {
    sinew_spu_animation_info info = {{1, nullptr}};
    Ptr<sinew_spu_animation> animations[1] = {&spu};
    info.SPUAnimations.Items = animations;
    for (const uint32_t tag : {kCurrentTypeTag, 0x80000029u}) {
        const OwnedFile file = Load(Save(SPUAnimationInfoType, &info, {.tag = tag}));
        const sinew_spu_animation_info* read = ReadSPUAnimationInfo(file.get());
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->SPUAnimations.Count, 1);
        const sinew_spu_track_group& stored = *read->SPUAnimations[0]->TrackGroups[0];
        EXPECT_STREQ(stored.TrackNames[3], "take1:mid");
        EXPECT_EQ(stored.CurveBytes[11], 12);
        EXPECT_EQ(ReadSPUAnimationInfo(file.get()), read);
        if (tag != kCurrentTypeTag) log.Expect("File has run-time type tag of 0x80000029");
    }
}

}  // namespace
}  // namespace sinew
