#include <set>

#include "sinew/playback/playback_fixture.h"

namespace sinew {
namespace {

using Sampling = PlaybackFixture;

const Floats kUp = {0, 1, 0}, kNoTurn = {0, 0, 0, 1}, kQuarterTurn = Turn(0, 0, 1, M_PI / 2);

TEST_F(Sampling, EveryMixOfCurveKindsPlaysTheSameOnBothPaths) {
    const auto curve = [](int kind, const Floats& identity, const Floats& value) {
        return kind == 0 ? nullptr : kind == 1 ? Constant(value) : Ramp(identity, value);
    };
    for (int mix = 0; mix < 27; ++mix) {
        const int position = mix / 9, orientation = mix / 3 % 3, scale = mix % 3;
        Animate({{"mid", curve(position, {0, 0, 0}, {2, 0, 0}), curve(orientation, kNoTurn, kQuarterTurn),
                  curve(scale, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {3, 0, 0, 0, 3, 0, 0, 0, 3})}});
        sinew_control& control = Play();
        const float amount[] = {0, 1, 0.5f}, angle = amount[orientation] * kPi / 2, length = 1 + 2 * amount[scale];
        EXPECT_THAT(Locate(2, 0.5f),
                    IsNear({2 * amount[position] - length * std::sin(angle), length * std::cos(angle), 0}))
            << mix;
        FreeControl(&control);
    }
}

TEST_F(Sampling, ChoosesASamplerForWhatTheCurvesHold) {
    const auto curve = [](int kind, const Floats& identity, const Floats& value) {
        return kind == 0 ? nullptr : kind == 1 ? Constant(value) : Ramp(identity, value);
    };
    // Only the mixes with no scale and a position that is there are placed without the general sampler.
    const int specialised[] = {0, 9, 12, 15, 18, 21, 24};
    std::set<TrackSampler> chosen;
    for (int mix = 0; mix < 27; ++mix) {
        Animate({{"mid", curve(mix / 9, {0, 0, 0}, {2, 0, 0}), curve(mix / 3 % 3, kNoTurn, kQuarterTurn),
                  curve(mix % 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {3, 0, 0, 0, 3, 0, 0, 0, 3})}});
        const TrackSampler sampler = SelectTrackSampler(group->TransformTracks[0]);
        const bool general = std::find(std::begin(specialised), std::end(specialised), mix) == std::end(specialised);
        EXPECT_EQ(sampler == GetGeneralTrackSampler(), general) << mix;
        EXPECT_EQ(sampler == GetIdentityTrackSampler(), mix == 0) << mix;
        if (!general) chosen.insert(sampler);
    }
    EXPECT_EQ(chosen.size(), std::size(specialised));

    // Keyframes go the general way whatever the other curves are.
    Animate({{"mid", MakeCurve(CurveFormat::DaKeyframes32f, 0, {0, 0}, {1, 0, 0, 2, 0, 0})}});
    EXPECT_EQ(SelectTrackSampler(group->TransformTracks[0]), GetGeneralTrackSampler());
}

TEST_F(Sampling, BlendsByWeightMaskAndActivity) {
    Animate({{"root", Constant({4, 0, 0})}});
    sinew_control& moved = Play();
    const Owned<sinew_local_pose> raised(NewLocalPose(1));
    raised->Transforms[0].Transform = {HasPosition, {0, 0, 8}, {0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
    const Owned<sinew_track_mask> mask(NewTrackMask(1, 3));
    sinew_control& posed = *StartControlledPose(0, 1, *raised, *instance, mask.get());
    EXPECT_EQ(GetControlModelMask(posed, *instance), mask.get());

    SetControlWeight(moved, 3);
    EXPECT_THAT(Locate(2, 0), IsNear({3, 2, 2}));
    SetTrackMaskBoneWeight(*mask, 0, 0);
    EXPECT_THAT(Locate(2, 0), IsNear({4, 2, 0}));
    SetTrackMaskBoneWeight(*mask, 0, 1);
    SetControlWeight(moved, 0);
    EXPECT_THAT(Locate(2, 0), IsNear({0, 2, 8}));

    // A further binding of the weightless control must not hide the pose.
    Play([&](auto& builder) { SetControlledAnimationControl(builder, &moved); });
    EXPECT_THAT(Locate(2, 0), IsNear({0, 2, 8}));
    ActivateControl(posed, false);
    EXPECT_THAT(Locate(2, 0), IsNear({0, 2, 0}));
}

TEST_F(Sampling, FadesToAConstantAsMoreErrorIsAllowed) {
    Animate({{"root", Ramp({0, 0, 0}, {4, 0, 0})}});
    AllocateLODErrorSpace(*group);
    SetAllLODErrorSpace(*group, 0.9f);
    Play();
    EXPECT_NEAR(Locate(0, 1, 0.5f)[0], 4, 1e-5);
    EXPECT_NEAR(Locate(0, 1, 1)[0], 2, 1e-5);
    EXPECT_NEAR(Locate(0, 1, 2)[0], 0, 1e-5);
    FreeLODErrorSpace(*group);
}

TEST_F(Sampling, ABoneWithoutATrackStaysAtRestWhateverErrorItIsGiven) {
    // Put in the place of a track that is not there, its constant, the identity, would fold the bone onto its parent,
    // and so would fading toward it what a bone with no curves samples, which is the identity as well.
    Animate({{"root", Constant({4, 0, 0})}});
    sinew_control& control = Play();
    for (const float error : {0.0f, 0.45f}) {
        SetAllLODErrors(*GetAnimationState(*FirstControlBinding(control))->Binding, error);
        EXPECT_THAT(Locate(2, 0, 0.5f), IsNear({4, 2, 0})) << error;
    }
}

TEST_F(Sampling, MeasuresWhatFreezingATrackCosts) {
    Animate({{"mid", Constant(kUp), Ramp(kNoTurn, kQuarterTurn)}, {"nobody"}});
    sinew_bone_binding box = {"tip", {0, 0, 0}, {0, 1, 0}};
    const sinew_mesh mesh = {.BoneBindings = {1, &box}};
    int32_t tip = 2;
    const sinew_mesh_binding meshBinding = {&mesh, 1, &skeleton, &tip, &skeleton, &tip};
    AnimationLODBuilder* builder = BeginAnimationLODBuild(animation, 1);
    AddAnimationLODModel(*builder, model, meshBinding, 1);
    sinew_model stranger = model;
    stranger.Name = "stranger";
    AddAnimationLODModel(*builder, stranger, meshBinding, 1);
    log.Expect("Unable to find matching track_group");
    FinishAnimationLODBuild(*builder);
    EXPECT_NEAR(group->TransformLODErrors[0], 2 * std::sqrt(2), 1e-5);
    EXPECT_EQ(group->TransformLODErrors[1], kUnbounded);
    EndAnimationLODBuild(builder);
}

TEST_F(Sampling, KeyframesAreReadByFrameAndNeverPastTheLast) {
    Animate({{"root", MakeCurve(CurveFormat::DaKeyframes32f, 0, {0, 0, 0}, {1, 0, 0, 2, 0, 0, 3, 0, 0})}});
    Play();
    log.Expect("keyframed");
    const struct { float timeStep, clock, x; } cases[] = {{0.25f, 0.3f, 2}, {0.25f, 1, 3}, {0, 1, 1}};
    for (const auto [timeStep, clock, x] : cases) {
        animation.TimeStep = timeStep;
        SetModelClock(*instance, clock);
        SampleModelAnimations(*instance, 0, 3, *local);
        EXPECT_EQ(local->Transforms[0].Transform.Position[0], x);
    }
}

TEST_F(Sampling, ALocalSampleAddsTheFlagsOfWhatItSetsToThoseItWasGiven) {
    Animate({{"root", Constant({4, 0, 0})}});
    sinew_control& control = Play();
    const TrackBinding& binding = GetAnimationState(*FirstControlBinding(control))->Binding->TrackBindings[0];
    const TrackSampleContext context = {.Time = 0.5f, .LoopLength = 1};
    const uint32_t givens[] = {0, HasOrientation, HasScaleShear | HasOrientation};
    for (const uint32_t given : givens) {
        sinew_transform result = {given, {9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9, 9}};
        SampleTrackLocal(context, binding, result);
        EXPECT_EQ(result.Flags, given | HasPosition) << given;
        EXPECT_THAT(Floats(result.Position, result.Position + 3), IsNear({4, 0, 0}));
        EXPECT_THAT(Floats(result.Orientation, result.Orientation + 4), IsNear(kNoTurn));
        EXPECT_THAT(Floats(result.ScaleShear, result.ScaleShear + 9), IsNear({1, 0, 0, 0, 1, 0, 0, 0, 1}));
    }
}

TEST_F(Sampling, AMalformedTrackIsLeftUnbound) {
    const std::function<void(FloatCurveData&)> faults[] = {
        [](auto& data) { data.Header.Format = static_cast<CurveFormat>(40); },
        [](auto& data) { data.Header.Format = CurveFormat::D3K16uC16u; },
        [](auto& data) { data.Header.Degree = 4; },
        [](auto& data) { data.Knots.Count = 1; },
        [](auto& data) { data.Controls.Items = nullptr; },
    };
    for (const auto& spoil : faults) {
        Animate({{"mid", Ramp({5, 5, 5}, {6, 6, 6})}});
        spoil(*CurveGetContentsOfDaK32fC32f(group->TransformTracks[0].PositionCurve));
        sinew_control& control = Play();
        log.Expect("malformed");
        EXPECT_THAT(Locate(1, 0.5f), IsNear(kUp));
        FreeControl(&control);
    }
}

TEST_F(Sampling, TheDirectPathRespectsASmallPoseAndASilentBinding) {
    Animate({{"root"}});
    sinew_control& control = Play();
    const Owned<sinew_world_pose> small(NewWorldPose(1));
    SampleModelAnimationsAccelerated(*instance, 3, nullptr, local.get(), *small);
    log.Expect("BoneCount 3 is out of range");
    FreeControl(&control);

    static constexpr ControlBindingCallbacks kSilent = {};
    CreateControlBinding(kSilent, *NewControl(0, 1), *instance, true, nullptr);
    EXPECT_THAT(Locate(2, 0), IsNear({0, 2, 0}));
}

TEST_F(Sampling, AFrameAllocatesNothingAndComparesNoNames) {
    Animate({{"mid", Constant(kUp), Ramp(kNoTurn, kQuarterTurn)}});
    SetControlLoopCount(Play(), 0);
    sinew_allocate_callback allocate;
    sinew_deallocate_callback deallocate;
    GetAllocator(allocate, deallocate);
    SetAllocator([](const char*, int32_t, size_t, size_t) -> void* { return ADD_FAILURE(), nullptr; }, deallocate);
    SetStringComparisonCallback([](const char*, const char*) { return ADD_FAILURE(), 0; });
    Locate(2, 1.5f);
    SetStringComparisonCallback(nullptr);
    SetAllocator(allocate, deallocate);
}

TEST_F(Sampling, MatchesTracksToBonesByPattern) {
    Animate({{"take1:root", Constant({4, 0, 0})}});
    Play([](auto& builder) { SetTrackGroupNamePatterns(builder, 0, "take1:*", "*"); });
    EXPECT_THAT(Locate(0, 0), IsNear({4, 0, 0}));
}

TEST_F(Sampling, TheCacheSharesBindingsAndEvictsTheNewestIdleOne) {
    Animate({{"root", Constant({1, 0, 0})}});
    const auto lookUp = [&](const char* pattern) {
        return LookUpAnimationBinding({.Animation = &animation, .BonePattern = pattern, .OnModel = &model});
    };
    SetAnimationBindingCacheSize(2);
    AnimationBinding *a = lookUp("a*"), *b = lookUp("A*"), *c = lookUp("c*");
    EXPECT_EQ(lookUp("a*"), a);
    for (AnimationBinding* binding : {c, a, a, b}) RemoveAnimationBindingReference(binding);
    EXPECT_EQ(FirstIdleAnimationBinding(), a);
    EXPECT_EQ(NextIdleAnimationBinding(a), b);
    RemoveAnimationBindingReference(lookUp("d*"));
    EXPECT_EQ(NextIdleAnimationBinding(a), b);
    EXPECT_FALSE(AnimationHasBindingsInUse(&animation));

    sinew_control& control = Play();
    FlushAllBindingsForAnimation(&animation);
    log.Expect("still in use (wave)");
    EXPECT_EQ(ReadAnimationBindingCounters().Existing, 1);

    // Loaded again, the track now moves.
    const sinew_animation reloaded = animation;
    Animate({{"root", Ramp({0, 0, 0}, {6, 0, 0})}});
    RebindAllAnimationPointers(&animation, &reloaded);
    EXPECT_THAT(Locate(0, 0.5f), IsNear({3, 0, 0}));
    SetAnimationBindingCacheSize(0);
    FreeControl(&control);
    EXPECT_FALSE(FirstAnimationBinding());
}

TEST_F(Sampling, RetargetingTheSourceRestPoseGivesTheTargetRestPose) {
    sinew_bone sourceBones[] = {bones[0], bones[1]};
    SetTransform(sourceBones[1].Transform, Floats{0, 3, 0}.data(), kQuarterTurn.data(), kIdentity3x3);
    sinew_skeleton sourceSkeleton = {"source", {2, sourceBones}};
    const sinew_model source = {"source", &sourceSkeleton};
    Animate({{"mid", Constant({0, 3, 0}), Ramp(kQuarterTurn, Turn(0, 0, 1, M_PI))}});
    sinew_control& control = Play([&](auto& builder) { SetTrackGroupRetargeting(builder, 0, &source, &model); });

    // Playing on a second instance as well changes nothing.
    sinew_model_instance* second = InstantiateModel(model);
    Play([&](auto& builder) {
        SetControlledAnimationControl(builder, &control);
        SetTrackGroupTarget(builder, 0, *second);
    });
    EXPECT_THAT(Locate(2, 0), IsNear({0, 2, 0}));
    EXPECT_THAT(Locate(2, 1), IsNear({-1, 1, 0}));

    Retargeter* retargeter = AcquireRetargeter(&source, &model);
    EXPECT_EQ(retargeter->ReferenceCount, 2);
    EXPECT_FALSE(RetargetLocalPose(*Owned<sinew_local_pose>(NewLocalPose(1)), *local, 0, 3, *retargeter));
    log.Expect("was not true");
    ReleaseRetargeter(retargeter);
    FreeModelInstance(second);
    FreeControl(&control);
}

TEST_F(Sampling, RetargetersGoOneWayAndRefuseWhatTheyCannotServe) {
    // Of the tube's bones only the root has a namesake here.
    sinew_bone sourceBones[] = {bones[0], {"elbow", 0, kIdentityTransform}};
    sinew_skeleton sourceSkeleton = {"source", {2, sourceBones}}, empty = {"empty", {}};
    const sinew_model source = {"source", &sourceSkeleton}, boneless = {"boneless", &empty}, bare = {"bare"};

    Retargeter* forward = AcquireRetargeter(&source, &model);
    ASSERT_TRUE(forward);
    EXPECT_EQ(AcquireRetargeter(&source, &model), forward);
    EXPECT_EQ(forward->ReferenceCount, 2);
    Retargeter* backward = AcquireRetargeter(&model, &source);
    EXPECT_NE(backward, forward);
    EXPECT_EQ(backward->ReferenceCount, 1);
    EXPECT_THAT(std::vector(forward->SourceIndices, forward->SourceIndices + 3), testing::ElementsAre(0, -1, -1));

    // The unmatched bones take the tube's rest transforms whatever the source pose holds.
    Owned<sinew_local_pose> sourcePose(NewLocalPose(2));
    for (auto& entry : sourcePose->Transforms) {
        entry.Transform = kIdentityTransform;
        entry.Transform.Position[0] = 7;
    }
    EXPECT_TRUE(RetargetLocalPose(*sourcePose, *local, 0, 3, *forward));
    for (int bone = 1; bone < 3; ++bone) {
        EXPECT_EQ(std::memcmp(&local->Transforms[bone].Transform, &bones[bone].Transform, sizeof(sinew_transform)), 0);
    }

    // Onto itself every correction is the identity, sheared transforms included.
    Retargeter* same = AcquireRetargeter(&model, &model);
    sinew_transform sheared = kIdentityTransform, retargeted;
    const float turn[4] = {0.6f, 0, 0, 0.8f}, shear[9] = {2, 0.5f, 0, 0, 1, 0, 0, 0, 3}, where[3] = {1, 2, 3};
    SetTransform(sheared, where, turn, shear);
    RetargetTransform(retargeted, sheared, same->Transforms[1]);
    Floats expected(where, where + 3);
    expected.insert(expected.end(), turn, turn + 4);
    expected.insert(expected.end(), shear, shear + 9);
    EXPECT_THAT(Floats(retargeted.Position, retargeted.Position + 16), IsNear(expected));
    EXPECT_EQ(retargeted.Flags, HasPosition | HasOrientation | HasScaleShear);

    const std::string before(reinterpret_cast<const char*>(local->Transforms.data()), 3 * sizeof local->Transforms[0]);
    const struct {
        int32_t start, count;
        const char* message;
    } ranges[] = {
        {1, 3, "DestBoneStart + DestBoneCount <= DestPose.BoneCount was not true"},
        {-1, 1, "DestBoneStart >= 0 was not true"},
        {0, -1, "DestBoneCount >= 0 was not true"},
    };
    for (const auto& r : ranges) {
        EXPECT_FALSE(RetargetLocalPose(*sourcePose, *local, r.start, r.count, *backward));
        log.Expect(r.message);
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(local->Transforms.data()), before.size()), before);

    const struct {
        const sinew_model *from, *to;
        const char* message;
    } refusals[] = {
        {nullptr, &model, "From is not allowed to be NULL"},
        {&model, nullptr, "To is not allowed to be NULL"},
        {&bare, &model, "From->Skeleton is not allowed to be NULL"},
        {&model, &bare, "To->Skeleton is not allowed to be NULL"},
        {&model, &boneless, "To->Skeleton->BoneCount != 0 was not true"},
        {&boneless, &model, "From->Skeleton->BoneCount != 0 was not true"},
    };
    for (const auto& r : refusals) {
        EXPECT_FALSE(AcquireRetargeter(r.from, r.to));
        log.Expect(r.message);
    }
    ReleaseRetargeter(nullptr);
    for (Retargeter* retargeter : {forward, forward, backward, same}) ReleaseRetargeter(retargeter);
}

TEST_F(Sampling, MirroringGivesEachArmTheOthersMotion) {
    // Arms that point outwards along their own y axes.
    bones[1] = {
        "left",
        0,
        {HasPosition | HasOrientation, {-1, 0, 0}, {0, 0, 0.70710678f, 0.70710678f}, {1, 0, 0, 0, 1, 0, 0, 0, 1}}};
    bones[2] = {
        "right",
        0,
        {HasPosition | HasOrientation, {1, 0, 0}, {0, 0, -0.70710678f, 0.70710678f}, {1, 0, 0, 0, 1, 0, 0, 0, 1}}};
    const Owned<MirrorSpecification> mirror(NewMirrorSpecification(3, MirrorXAxis));
    const auto partner = [](const char* name, char* result, int32_t size, void*) {
        CopyStringMaxLength(result, size, name[0] == 'l' ? "right" : name[1] == 'i' ? "left" : name);
        return true;
    };
    ASSERT_TRUE(BuildMirroringIndices(mirror.get(), &skeleton, partner, nullptr));
    Animate({{"left", Constant({-2, 1, 3}), Constant(Turn(0, 0, 1, M_PI / 6))}});
    Play([&](auto& builder) { SetTrackGroupMirroring(builder, 0, mirror.get()); });

    EXPECT_THAT(Locate(2, 0), IsNear({2, 1, 3}));
    EXPECT_THAT(Floats(world->World(2) + 4, world->World(2) + 7), IsNear({0.5f, 0.8660254f, 0}));
    EXPECT_THAT(Locate(1, 0), IsNear({-1, 0, 0}));
    EXPECT_THAT(Floats(world->World(1) + 4, world->World(1) + 7), IsNear({-1, 0, 0}));

    sinew_transform two[2] = {kIdentityTransform, kIdentityTransform};
    MirrorLocalTransforms(mirror.get(), sizeof two[0], two, sizeof(sinew_bone), &bones[0].ParentIndex, 2);
    log.Expect("out of range");
}

TEST_F(Sampling, MirrorSpecificationsRefuseWhatTheyCannotBuild) {
    EXPECT_FALSE(NewMirrorSpecification(0, MirrorXAxis));
    log.Expect("BoneCount > 0 was not true");
    EXPECT_FALSE(NewMirrorSpecification(3, MirrorAllAxes));
    log.Expect("(MirrorAround == MirrorXAxis || MirrorAround == MirrorYAxis || MirrorAround == MirrorZAxis)");

    // "mid" has no partner; every other bone is still asked for one.
    struct Asked {
        int count = 0;
    } asked;
    const auto partner = [](const char* name, char* result, int32_t size, void* user) {
        ++static_cast<Asked*>(user)->count;
        CopyStringMaxLength(result, size, name[0] == 'm' ? "elbow" : name);
        return true;
    };
    const Owned<MirrorSpecification> mirror(NewMirrorSpecification(3, MirrorYAxis));
    EXPECT_FALSE(BuildMirroringIndices(mirror.get(), &skeleton, partner, &asked));
    log.Expect("Failed to construct mirroring remap buffer for Skeleton: tube\n");
    EXPECT_EQ(asked.count, 3);

    const Owned<MirrorSpecification> small(NewMirrorSpecification(2, MirrorYAxis));
    EXPECT_FALSE(BuildMirroringIndices(small.get(), &skeleton, partner, nullptr));
    log.Expect("Skeleton->BoneCount == Specification->RemapCount was not true");
    EXPECT_FALSE(BuildMirroringIndices(mirror.get(), nullptr, partner, nullptr));
    log.Expect("Skeleton is not allowed to be NULL");
    EXPECT_FALSE(BuildMirroringIndices(nullptr, &skeleton, partner, nullptr));
    log.Expect("Specification is not allowed to be NULL");
    EXPECT_FALSE(BuildMirroringIndices(mirror.get(), &skeleton, nullptr, nullptr));
    log.Expect("NameCallback is not allowed to be NULL");

    sinew_transform transforms[4] = {kIdentityTransform, kIdentityTransform, kIdentityTransform, kIdentityTransform};
    const int32_t parents[4] = {-1, 0, 1, 2};
    MirrorLocalTransforms(mirror.get(), sizeof transforms[0], transforms, sizeof parents[0], parents, 4);
    log.Expect("TransformCount 4 is out of range [0, 3]");
    MirrorLocalTransforms(mirror.get(), sizeof transforms[0], nullptr, sizeof parents[0], parents, 3);
    log.Expect("Transforms is not allowed to be NULL");
    MirrorLocalTransforms(mirror.get(), sizeof transforms[0], transforms, sizeof parents[0], nullptr, 3);
    log.Expect("SourceParents is not allowed to be NULL");
    EXPECT_EQ(std::memcmp(&transforms[0], &kIdentityTransform, sizeof kIdentityTransform), 0);
}

TEST_F(Sampling, OneControlCanBeSampledAloneIntoASparsePose) {
    Animate({{"root", Ramp({0, 0, 0}, {4, 0, 0})}, {"mid", Constant({0, 5, 0})}});
    sinew_control& wanted = Play();
    SetControlRawLocalClock(wanted, 0.25f);
    SetControlRawLocalClock(Play(), 1);

    int32_t sparse[3], reverse[3];
    const int32_t count = SparseBoneArrayCreateSingleBone(skeleton, 1, sparse, reverse);
    const Owned<sinew_local_pose> chain(NewLocalPose(count));
    const auto tip = [&] { return Floats(world->World(2) + 12, world->World(2) + 15); };
    EXPECT_TRUE(SampleSingleModelAnimation(*instance, wanted, 0, count, *chain, 0, sparse));
    BuildWorldPoseSparse(skeleton, 0, 3, sparse, reverse, *chain, nullptr, *world);
    EXPECT_THAT(tip(), IsNear({1, 6, 0}));

    SampleModelAnimations(*instance, 0, count, *chain, 0, sparse);
    SparseBoneArrayExpand(skeleton, *chain, count, sparse, reverse, 3, *local);
    BuildWorldPose(skeleton, 0, 3, *local, nullptr, *world);
    EXPECT_THAT(tip(), IsNear({2.5f, 6, 0}));

    EXPECT_FALSE(SampleSingleModelAnimation(*instance, *NewControl(0, 1), 0, 3, *local));
    BuildWorldPose(skeleton, 0, 3, *local, nullptr, *world);
    EXPECT_THAT(tip(), IsNear({0, 2, 0}));
}

TEST_F(Sampling, AMaskCanTellMovingTracksFromStillOnes) {
    Animate({{"root"}, {"mid", Constant({0, 5, 0})}, {"tip", Ramp({0, 0, 0}, {1, 0, 0})}, {"stranger"}});
    const Owned<sinew_track_mask> mask(NewTrackMask(0, 3));
    SetTrackMaskFromTrackGroup(*mask, skeleton, *group, 0.25f, 0.5f, 1);
    EXPECT_THAT(Floats(mask->BoneWeights.begin(), mask->BoneWeights.end()), testing::ElementsAre(0.25f, 0.5f, 1));
}

}  // namespace
}  // namespace sinew
