#include <zlib.h>

#include "sinew/playback/playback_fixture.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using TrackGroup = PlaybackFixture;

TEST_F(TrackGroup, TheBuilderSortsCopiesAndFitsItsBlock) {
    TrackGroupBuilder& builder = *BeginTrackGroup("group", 0, 0, 0, true);
    int32_t order = 0;
    for (const char* name : {"b", "c", "a", "b"}) BeginTransformTrack(builder, name, order++);
    SetTransformTrackPositionCurve(builder, *MakeCurve(CurveFormat::D3I1K8uC8u, 1, {0, 1, 2}, Floats(9, 2)));
    PushVectorTrack(builder, "smile", 7, *Constant({1, 2}));
    BeginTextTrack(builder, "steps");
    AddTextEntry(builder, 2, "left");
    AddTextEntry(builder, 1, "right");
    group.reset(EndTrackGroup(&builder));

    const auto& tracks = group->TransformTracks;
    EXPECT_EQ(Tabulate(4, [&](int i) { return Floats{float(tracks[i].Flags)}; }), Floats({2, 0, 3, 1}));
    EXPECT_TRUE(TransformTrackIsIdentity(tracks[0]));
    EXPECT_EQ(ControlsOf(tracks[2].PositionCurve), Floats(9, 2));
    EXPECT_EQ(ControlsOf(group->VectorTracks[0].ValueCurve), Floats({1, 2}));
    EXPECT_STREQ(group->TextTracks[0].Entries[1].Text, "right");

    tracks[0].Name = "z";
    group->TransformLODErrors[0] = 5;
    ResortTrackGroup(*group);
    int32_t index;
    ASSERT_TRUE(FindTrackByName(*group, "z", index));
    EXPECT_EQ(group->TransformLODErrors[index], 5);
    EXPECT_FALSE(FindTrackByName(*group, "d", index));
    EXPECT_EQ(index, -1);

    // They lie inside the block.
    FreeLODErrorSpace(*group);
    EXPECT_TRUE(group->TransformLODErrors.empty());
}

TEST_F(TrackGroup, ATrackThatMemoryHasNoRoomForIsLeftOutAndTheRestIsBuilt) {
    TrackGroupBuilder& builder = *BeginTrackGroup("group", 0, 0, 0, false);
    BeginTransformTrack(builder, "kept", 1);
    EndTransformTrack(builder);
    const Owned<sinew_curve2> curve = MakeCurve(CurveFormat::D3I1K8uC8u, 1, {0, 1, 2}, Floats(9, 2));
    {
        const RefusingHeap heap(0);
        BeginTransformTrack(builder, "refused", 2);
        // With no track open, this must not land on the one before.
        SetTransformTrackPositionCurve(builder, *curve);
        EndTransformTrack(builder);
        BeginTextTrack(builder, "refused");
        AddTextEntry(builder, 1, "lost");
        EndTextTrack(builder);
    }
    group.reset(EndTrackGroup(&builder));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->TransformTracks.Count, 1);
    EXPECT_STREQ(group->TransformTracks[0].Name, "kept");
    EXPECT_TRUE(TransformTrackIsIdentity(group->TransformTracks[0]));
    EXPECT_EQ(group->TextTracks.Count, 0);
}

TEST_F(TrackGroup, IsFoundByItsModelsNameInAnyCase) {
    sinew_spu_track_group prop = {"prop"}, tube = {"Tube"};
    Ptr<sinew_spu_track_group> groups[] = {&prop, nullptr, &tube};
    const sinew_spu_animation flat = {.TrackGroups = {3, groups}};
    int32_t index;
    EXPECT_TRUE(FindSPUTrackGroupForModel(flat, "tUBE", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindSPUTrackGroupForModel(flat, "tub", index));
    EXPECT_EQ(index, -1);
}

TEST_F(TrackGroup, AVectorTrackKeyIsTheChecksumOfTheChain) {
    EXPECT_EQ(VectorTrackKeyForBone(skeleton, 1, "smile"),
              crc32(0, reinterpret_cast<const Bytef*>("midrootsmile"), 12));
    EXPECT_EQ(VectorTrackKeyForBone(skeleton, 3, "smile"), 0u);
    log.Expect("BoneIndex");
}

TEST_F(TrackGroup, RemovingTheInitialTransformStartsAtTheIdentity) {
    Animate({{"root", Ramp({1, 2, 3}, {0, 0, 0}), Ramp(Turn(1, 2, 3, 1), Turn(0, 1, 0, 2)),
              Constant({2, 0, 0, 0, 3, 0, 0, 0, 4})}});
    RemoveTrackInitialTransform(group->TransformTracks[0]);
    log.Expect("compressed scale-shear");

    Animate({{"root", Ramp({1, 2, 3}, {0, 0, 0}), Ramp(Turn(1, 2, 3, 1), Turn(0, 1, 0, 2)),
              Ramp({2, 0, 0, 0, 3, 0, 0, 0, 4}, Floats(9, 1))}});
    RemoveTrackInitialTransform(group->TransformTracks[0]);
    sinew_transform initial;
    GetTrackInitialTransform(group->TransformTracks[0], initial);
    EXPECT_EQ(initial.Flags, 0u);
}

TEST_F(TrackGroup, ACompressedCurveKeepsItsInitialTransform) {
    const Floats knots = {0, 1};
    Floats turns = Turn(0, 0, 1, 1);
    for (const float value : Turn(0, 0, 1, 2)) turns.push_back(value);
    for (const bool ofPosition : {true, false}) {
        Animate({{"root", ofPosition ? MakeCurve(CurveFormat::D3K16uC16u, 1, knots, {1, 2, 3, 0, 1, -1}) : nullptr,
                  ofPosition ? nullptr : MakeCurve(CurveFormat::D4nK16uC15u, 1, knots, turns),
                  Ramp({2, 0, 0, 0, 3, 0, 0, 0, 4}, Floats(9, 1))}});
        const sinew_transform_track& track = group->TransformTracks[0];
        const Floats before = ControlsOf(track.ScaleShearCurve);
        RemoveTrackInitialTransform(group->TransformTracks[0]);
        log.Expect(ofPosition ? "Track contains compressed position curve type - can't remove initial transform"
                              : "Track contains compressed orientation curve type - can't remove initial transform");
        EXPECT_EQ(ControlsOf(track.ScaleShearCurve), before);
    }
}

TEST_F(TrackGroup, CurvesThatCannotBeConvertedAreLeftAsTheyAre) {
    constexpr float swap[9] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
    const Owned<sinew_curve2> identity(
        BuildCurve(GetCurveFormatType(CurveFormat::DaIdentity), 0, 3, 0, nullptr, nullptr));
    TransformCurve3(kZeroVector3, swap, 1, 1e-5f, identity.get());
    log.Expect("Curve is the identity value - can't transform it");
    TransformCurve3(kZeroVector3, swap, 1, 1e-5f, nullptr);
    log.Expect("Curve is not allowed to be NULL");

    const auto position = Ramp({1, 2, 3}, {4, 5, 6});
    const auto turn = Ramp(Turn(1, 0, 0, 1), Turn(0, 1, 0, 1));
    const Floats turnBefore = ControlsOf(*turn);
    TransformCurve3(kZeroVector3, swap, 1, 1e-5f, turn.get());
    log.Expect("Curve does not have dimension=3");
    TransformCurve4(kZeroVector3, swap, swap, 1, 1e-5f, position.get());
    log.Expect("Curve does not have dimension=4");
    TransformCurve9(kZeroVector3, swap, swap, 1, 1e-5f, position.get());
    log.Expect("Curve does not have dimension=9");
    EXPECT_EQ(ControlsOf(*position), Floats({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ControlsOf(*turn), turnBefore);
}

TEST(TrackBasis, OnlyASignedPermutationAtOneScaleKeepsCurvesCompressed) {
    const struct {
        Floats linear;
        float tolerance;
        bool requiresDecompression;
    } cases[] = {
        {{0, 2, 0, 0, 0, -2, 2, 0, 0}, 1e-5f, false},
        {{0, 2.001f, 0, 0, 0, -2, 2, 0.004f, 0}, 0.01f, false},
        {{0, 2, 0, 0, 0, -2, 2, 0.01f, 0}, 0.01f, true},  // An element off the pattern at the tolerance itself.
        {{0, 2, 0, 0, 0, -2, 2.02f, 0, 0}, 0.01f, true},  // Scales that differ.
        {{0, 2, 0, 0, 3, 0, 0, 0, 2}, 1e-5f, true},       // Two axes onto one.
        {{0.7f, -0.7f, 0, 0.7f, 0.7f, 0, 0, 0, 1}, 1e-5f, true},
    };
    for (auto [linear, tolerance, requiresDecompression] : cases) {
        SCOPED_TRACE(testing::PrintToString(linear));
        EXPECT_EQ(BasisConversionRequiresCurveDecompression(kZeroVector3, linear.data(), nullptr, 0, tolerance, false),
                  requiresDecompression);
    }

    // Snapping makes the matrix exact, and the inverse with it; a wrong inverse alone forces decoding.
    Floats linear = {0, 2.001f, 0, 0, 0, -2, 2, 0.004f, 0}, inverse(9);
    MatrixInvert3x3(inverse.data(), linear.data());
    EXPECT_FALSE(
        BasisConversionRequiresCurveDecompression(kZeroVector3, linear.data(), inverse.data(), 0, 0.01f, true));
    EXPECT_EQ(linear, Floats({0, 2.001f, 0, 0, 0, -2.001f, 2.001f, 0, 0}));
    EXPECT_THAT(inverse, IsNear({0, 0, 1 / 2.001f, 1 / 2.001f, 0, 0, 0, -1 / 2.001f, 0}, 1e-6f));
    inverse[0] = 0.1f;
    EXPECT_TRUE(
        BasisConversionRequiresCurveDecompression(kZeroVector3, linear.data(), inverse.data(), 0, 0.01f, false));
}

TEST_F(TrackGroup, ChangingTheBasisOfTheTracksChangesThatOfThePose) {
    constexpr float r = 0.70710678f;
    const std::pair<Floats, bool> bases[] = {{{0, 2, 0, 0, 0, -2, 2, 0, 0}, false},
                                             {{r, -r, 0, r, r, 0, 0, 0, 1}, true}};
    for (auto [linear, lossy] : bases) {
        const Floats knots = {0, 0.5f, 1};
        Animate({{"root", nullptr,
                  MakeCurve(CurveFormat::D4nK16uC15u, 1, knots,
                            Tabulate(3, [](int i) { return Turn(1, i, -2, 2.6 + i * 0.5); })),
                  Ramp({1, 0.2f, 0, 0, 2, 0, 0, 0, 3}, {2, 0, 0, 0, 1, 0.5f, 0, 0, 1})},
                 {"mid", MakeCurve(CurveFormat::D3K16uC16u, 1, knots, {1, 2, 3, 0, 1, -1, 2, 2, 0})}});
        const auto locate = [&](float clock) {
            sinew_control& control = Play();
            const Floats position = Locate(1, clock);
            FreeControl(&control);
            return position;
        };
        Floats expected = locate(0.7f);
        TransformVector3x3(expected.data(), linear.data());

        float inverse[9];
        MatrixInvert3x3(inverse, linear.data());
        EXPECT_EQ(BasisConversionRequiresCurveDecompression(kZeroVector3, linear.data(), inverse, 0, 1e-5f, true),
                  lossy);
        TransformTrackGroup(*group, kZeroVector3, linear.data(), inverse, 1, 1e-5f);
        EXPECT_THAT(locate(0.7f), IsNear(expected, lossy ? 2e-3f : 1e-5f));
    }
}

TEST_F(TrackGroup, APeriodicLoopLeadsFromItsStartToItsEnd) {
    for (const double angle : {0.7, M_PI, 4.5}) {
        Floats position = {1, 2, 3}, orientation = Turn(1, 0, 1, 0.5), endOrientation(4);
        const Floats endPosition = {-2, 4, 1};
        QuaternionMultiply(endOrientation.data(), orientation.data(), Turn(0, 1, 0.2, angle).data());
        sinew_periodic_loop loop;
        ComputePeriodicLoop(position.data(), orientation.data(), endPosition.data(), endOrientation.data(), 2, loop);
        for (int i = 0; i < 4; ++i) StepPeriodicLoop(loop, 0.5f, position.data(), orientation.data());
        EXPECT_THAT(position, IsNear(endPosition, 1e-3f));
        EXPECT_THAT(orientation, IsNear(endOrientation));
    }
}

TEST_F(TrackGroup, TheSamplerStoresFramesAndRefusesOneTooMany) {
    for (const auto create : {NewTrackGroupSampler, NewTrackGroupSamplerSeparate}) {
        TrackGroupSampler* sampler = create(2, 2);
        for (const float x : {1, 2, 3}) {
            StoreTransformSample(*sampler, 1, Floats{x, 0, 0}.data(), kIdentityQuaternion, kIdentity3x3);
            AdvanceSampleIndex(*sampler);
        }
        log.Expect("SampleIndex 2");
        const float* positions = GetSampledTrackPositions(*sampler, 1);
        EXPECT_EQ(Floats(positions, positions + 6), Floats({1, 0, 0, 2, 0, 0}));
        FreeTrackGroupSampler(sampler);
    }
}

TEST_F(TrackGroup, TheSamplerKeepsEachTracksSamplesAndOverwritesOneItHasNotMovedOn) {
    for (const auto create : {NewTrackGroupSampler, NewTrackGroupSamplerSeparate}) {
        TrackGroupSampler* sampler = create(2, 5);
        EXPECT_EQ(sampler->SampleIndex, 0);
        const float* parts[] = {GetSampledTrackPositions(*sampler, 1), GetSampledTrackOrientations(*sampler, 1),
                                GetSampledTrackScaleShears(*sampler, 1)};
        if (sampler->SingleBlock) {
            // One array a part, each track's samples after those of the track before it.
            EXPECT_EQ(GetSampledTrackOrientations(*sampler, 1) - GetSampledTrackOrientations(*sampler, 0), 20);
            EXPECT_EQ(GetSampledTrackPositions(*sampler, 1) - GetSampledTrackPositions(*sampler, 0), 15);
            EXPECT_EQ(GetSampledTrackScaleShears(*sampler, 1) - GetSampledTrackScaleShears(*sampler, 0), 45);
        } else {
            const int dimensions[] = {3, 4, 9};
            for (int part = 0; part < 3; ++part) {
                EXPECT_EQ(Floats(parts[part], parts[part] + 5 * dimensions[part]), Floats(5 * dimensions[part], 0))
                    << part;
            }
        }

        const float turn[] = {0, 0, 1, 0}, scale[] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
        StoreTransformSample(*sampler, 1, Floats{1, 0, 0}.data(), kIdentityQuaternion, kIdentity3x3);
        StoreTransformSample(*sampler, 1, Floats{7, 8, 9}.data(), turn, scale);
        EXPECT_EQ(Floats(parts[0], parts[0] + 6), Floats({7, 8, 9, 0, 0, 0}));
        EXPECT_EQ(Floats(parts[1], parts[1] + 4), Floats(std::begin(turn), std::end(turn)));
        EXPECT_EQ(Floats(parts[2], parts[2] + 9), Floats(std::begin(scale), std::end(scale)));
        EXPECT_EQ(GetSampledTrackPositions(*sampler, 0)[0], 0);
        FreeTrackGroupSampler(sampler);
    }
}

TEST_F(TrackGroup, TheSamplerReportsATrackItDoesNotHave) {
    TrackGroupSampler* sampler = NewTrackGroupSampler(2, 1);
    for (const int32_t track : {2, -1}) {
        EXPECT_EQ(GetSampledTrackPositions(*sampler, track), nullptr);
        EXPECT_EQ(GetSampledTrackOrientations(*sampler, track), nullptr);
        EXPECT_EQ(GetSampledTrackScaleShears(*sampler, track), nullptr);
        const std::string report = "TrackIndex " + std::to_string(track) + " is out of range [0, 2)";
        EXPECT_THAT(log.messages, ElementsAre(HasSubstr(report), HasSubstr(report), HasSubstr(report)));
        log.messages.clear();
    }

    sampler->TrackPositionSamples[1] = sampler->TrackOrientationSamples[1] = sampler->TrackScaleShearSamples[1] =
        nullptr;
    EXPECT_EQ(GetSampledTrackPositions(*sampler, 1), nullptr);
    EXPECT_EQ(GetSampledTrackOrientations(*sampler, 1), nullptr);
    EXPECT_EQ(GetSampledTrackScaleShears(*sampler, 1), nullptr);
    EXPECT_THAT(log.messages,
                ElementsAre(HasSubstr("Sampler.TrackPositionSamples[TrackIndex] is not allowed to be NULL"),
                            HasSubstr("Sampler.TrackOrientationSamples[TrackIndex] is not allowed to be NULL"),
                            HasSubstr("Sampler.TrackScaleShearSamples[TrackIndex] is not allowed to be NULL")));
    log.messages.clear();
    FreeTrackGroupSampler(sampler);
}

TEST_F(TrackGroup, ASamplerThatMemoryCannotHoldIsNullAndLeavesNothingBehind) {
    for (const auto create : {NewTrackGroupSampler, NewTrackGroupSamplerSeparate}) {
        bool made = false;
        for (int granted = 0; !made; ++granted) {
            const RefusingHeap heap(granted);
            TrackGroupSampler* sampler = create(3, 4);
            // The record and its tracks, then three arrays a track when they are apart.
            EXPECT_EQ(sampler != nullptr, granted >= (create == NewTrackGroupSampler ? 1 : 1 + 3 * 3)) << granted;
            made = sampler;
            FreeTrackGroupSampler(sampler);
        }
    }
}

}  // namespace
}  // namespace sinew
