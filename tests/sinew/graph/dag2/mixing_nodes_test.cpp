#include "sinew/graph/dag2/dag2_fixture.h"

namespace sinew {
namespace {

/// Graphs that mix, choose and re-time clips. A root subgraph holds every node, so that all of them have state.
class Dag2MixingNodes : public Dag2Fixture {
protected:
    Dag2MixingNodes() {
        root = CreateDag2SubgraphNode(dag, 0, 0, arena);
        dag.RootNodeIndex = Index(root);
    }

    template <class Node>
    Node* Hold(Node* node) {
        AddDag2Subnode(dag, root, node, arena);
        return node;
    }

    sinew_dag2_node* Blend(const sinew_dag2_node* from, const sinew_dag2_node* to) {
        sinew_dag2_node* blend = Hold(CreateDag2BlendNode(dag, arena));
        if (from) Connect(blend, 1, from);
        if (to) Connect(blend, 2, to);
        return blend;
    }

    sinew_dag2_node* Weight(float value) {
        sinew_dag2_node* weight = Hold(CreateDag2ScalarSourceNode(dag, arena, 1));
        GetDag2ScalarSourceNodeData(weight)->Edges[0] = {-10, 10, value};
        return weight;
    }

    /// Counts the poses that it is asked for, and gives its input's.
    struct Counter {
        static sinew_local_pose* Count(const sinew_dag2_node& node, sinew_dag2_instance& instance, int32_t, float time,
                                       sinew_pose_cache* cache, void* self) {
            ++static_cast<Counter*>(self)->poses;
            return SampleDag2NodePose(instance, node.InputEdges[0].InputNodeIndex, 0, time, cache);
        }
        int poses = 0;
    };

    sinew_dag2_node* root;
};

TEST_F(Dag2MixingNodes, BlendMixesByItsParameterAndEvenlyWithoutOne) {
    sinew_dag2_node* blend = Blend(Hold(Player({0})), Hold(Player({1})));
    const Instance instance = Instantiate();
    // x is 0.5 in both clips; y is 0 in the first and 1 in the second.
    EXPECT_THAT(RootAt(*instance, blend, 0.5f), IsNear({0.5f, 0.5f, 0}));
    Connect(blend, 0, Weight(0.25f));
    const Instance weighted = Instantiate();
    EXPECT_THAT(RootAt(*weighted, blend, 0.5f), IsNear({0.5f, 0.25f, 0}));
    SetDag2NodeParamFloat(*weighted, GetDag2Node(dag, blend->InputEdges[0].InputNodeIndex), "Current_0", 7);
    EXPECT_THAT(RootAt(*weighted, blend, 0.5f), IsNear({0.5f, 1, 0}));  // Clamped to 1.
}

TEST_F(Dag2MixingNodes, BlendNearEitherEndSamplesOneSideOnly) {
    Counter fromCount, toCount;
    const Dag2CallbackTable counting = {.SamplePose = Counter::Count};
    sinew_dag2_node* from = Hold(CreateDag2CallbackNode(dag, arena));
    sinew_dag2_node* to = Hold(CreateDag2CallbackNode(dag, arena));
    Connect(from, 0, Hold(Player({0})));
    Connect(to, 0, Hold(Player({1})));
    sinew_dag2_node* blend = Blend(from, to);
    sinew_dag2_node* weight = Weight(0.001f);
    Connect(blend, 0, weight);
    const Instance instance = Instantiate();
    SetDag2CallbackNodeCallbacks(*instance, from, &counting, &fromCount);
    SetDag2CallbackNodeCallbacks(*instance, to, &counting, &toCount);

    EXPECT_THAT(RootAt(*instance, blend, 0.5f), IsNear({0.5f, 0, 0}));
    EXPECT_EQ(fromCount.poses, 1);
    EXPECT_EQ(toCount.poses, 0);
    SetDag2NodeParamFloat(*instance, weight, "Current_0", 0.9995f);
    EXPECT_THAT(RootAt(*instance, blend, 0.5f), IsNear({0.5f, 1, 0}));
    EXPECT_EQ(fromCount.poses, 1);
    EXPECT_EQ(toCount.poses, 1);
}

TEST_F(Dag2MixingNodes, MaskedBlendLeavesOutTheBonesTheMaskLeavesOut) {
    sinew_dag2_node* blend = Blend(Hold(Player({0})), Hold(Player({1})));
    sinew_dag2_node* mask = Hold(CreateDag2TrackmaskNode(dag, arena));
    GetDag2TrackmaskNodeData(mask)->BoneName = "ROOT";
    GetDag2TrackmaskNodeData(mask)->TargetWeight = 0;
    Connect(blend, 3, mask);
    Connect(blend, 0, Weight(1));
    const Instance instance = Instantiate();
    // The root and all below it are masked out: From's pose stands, even at weight 1.
    EXPECT_THAT(RootAt(*instance, blend, 0.5f), IsNear({0.5f, 0, 0}));
    GetDag2TrackmaskNodeData(mask)->BoneName = "nothing";
    const Instance unmasked = Instantiate();
    EXPECT_THAT(RootAt(*unmasked, blend, 0.5f), IsNear({0.5f, 1, 0}));
}

TEST_F(Dag2MixingNodes, MaskedBlendTakesTheShortWayRound) {
    Owned<sinew_local_pose> into(NewLocalPose(1)), from(NewLocalPose(1));
    Owned<sinew_track_mask> mask(NewTrackMask(1, 1));
    sinew_skeleton one = {"one", {1, bones}};
    sinew_transform& a = *GetLocalPoseTransform(*into, 0);
    sinew_transform& b = *GetLocalPoseTransform(*from, 0);
    a = b = kIdentityTransform;
    a.Flags = b.Flags = HasOrientation;
    // A quarter turn about z, and the same turn written on the other hemisphere.
    const float s = std::sqrt(0.5f);
    const float turned[] = {0, 0, -s, -s};
    std::copy(turned, turned + 4, b.Orientation);
    BlendLocalPosesMasked(one, *into, *from, 0.5f, *mask);
    EXPECT_THAT(Floats(a.Orientation, a.Orientation + 4), IsNear(Turn(0, 0, 1, M_PI / 4)));
    BlendLocalPosesMasked(one, *into, *from, 1.5f, *mask);
    log.Expect("Weight 1.500000 is out of range [0.000000, 1.000000]");
}

TEST_F(Dag2MixingNodes, BlendDominanceFollowsTheRawParameter) {
    sinew_dag2_node* from = Hold(Player({0}));
    sinew_dag2_node* to = Hold(Player({1}));
    sinew_dag2_node* blend = Blend(from, to);
    const Instance even = Instantiate();
    int32_t output = -1;
    EXPECT_EQ(FindDag2DominantSource(*even, Index(blend), 0, 0, output), to);  // Unconnected: To.
    Connect(blend, 0, Weight(-3));
    const Instance low = Instantiate();
    EXPECT_EQ(FindDag2DominantSource(*low, Index(blend), 0, 0, output), from);
    EXPECT_EQ(output, 0);
}

TEST_F(Dag2MixingNodes, BlendMixesRootMotionLikePoses) {
    struct Moves {
        static bool Motion(const sinew_dag2_node&, sinew_dag2_instance&, int32_t, float, float, float* translation,
                           float* rotation, void* x) {
            translation[0] = *static_cast<float*>(x);
            translation[1] = translation[2] = rotation[0] = rotation[1] = rotation[2] = 0;
            return true;
        }
    };
    const Dag2CallbackTable moving = {.GetRootMotion = Moves::Motion};
    float two = 2, six = 6;
    sinew_dag2_node* from = Hold(CreateDag2CallbackNode(dag, arena));
    sinew_dag2_node* to = Hold(CreateDag2CallbackNode(dag, arena));
    sinew_dag2_node* blend = Blend(from, to);
    Connect(blend, 0, Weight(0.25f));
    const Instance instance = Instantiate();
    SetDag2CallbackNodeCallbacks(*instance, from, &moving, &two);
    SetDag2CallbackNodeCallbacks(*instance, to, &moving, &six);
    float translation[3], rotation[3];
    ASSERT_TRUE(GetDag2NodeRootMotion(*instance, Index(blend), 0, 0.1f, 1, translation, rotation));
    EXPECT_FLOAT_EQ(translation[0], 3);
    // To moves nothing when unconnected, and From's motion comes through alone.
    Connect(blend, 2, -1, -1);
    ASSERT_TRUE(GetDag2NodeRootMotion(*instance, Index(blend), 0, 0.1f, 1, translation, rotation));
    EXPECT_FLOAT_EQ(translation[0], 2);
}

TEST_F(Dag2MixingNodes, SelectionClampsItsChoice) {
    sinew_dag2_node* selection = Hold(CreateDag2SelectionNode(dag, arena));
    Connect(selection, 0, Hold(Player({0})));
    Connect(selection, 1, Hold(Player({2})));
    const Instance instance = Instantiate();
    EXPECT_THAT(RootAt(*instance, selection, 0.5f), IsNear({0.5f, 0, 0}));
    for (const auto& [value, selected] : {std::pair{7, 1}, {-3, 0}, {1, 1}}) {
        ASSERT_TRUE(SetDag2NodeParamInt(*instance, selection, "Current", value));
        int32_t current;
        GetDag2NodeParamInt(*instance, selection, "current", &current);
        EXPECT_EQ(current, selected);
    }
    EXPECT_THAT(RootAt(*instance, selection, 0.5f), IsNear({0.5f, 2, 0}));

    // An unconnected choice gives the rest pose, and no motion.
    Connect(selection, 1, -1, -1);
    EXPECT_THAT(RootAt(*instance, selection, 0.5f), IsNear({0, 0, 0}));
    float translation[3] = {9, 9, 9}, rotation[3] = {9, 9, 9};
    EXPECT_TRUE(GetDag2NodeRootMotion(*instance, Index(selection), 0, 0.1f, 0.5f, translation, rotation));
    EXPECT_THAT(Floats(translation, translation + 3), IsNear({0, 0, 0}));
}

TEST_F(Dag2MixingNodes, ScaleOffsetMapsItsInput) {
    sinew_dag2_node* map = Hold(CreateDag2ScaleOffsetNode(dag, arena));
    GetDag2ScaleOffsetNodeData(map)->Offset = 0.5f;
    const Instance unconnected = Instantiate();
    EXPECT_EQ(SampleDag2NodeScalar(*unconnected, Index(map), 0, 0), 0.5f);
    Connect(map, 0, Weight(3));
    const Instance instance = Instantiate();
    ASSERT_TRUE(SetDag2NodeParamFloat(*instance, map, "SCALE", -2));
    EXPECT_EQ(SampleDag2NodeScalar(*instance, Index(map), 0, 0), -5.5f);
    EXPECT_FALSE(SetDag2NodeParamFloat(*instance, map, "Gain", 1));
}

TEST_F(Dag2MixingNodes, ScalarSourceKeepsEachValueWithinItsRange) {
    sinew_dag2_node* values = Hold(CreateDag2ScalarSourceNode(dag, arena, 2));
    GetDag2ScalarSourceNodeData(values)->Edges[1] = {-1, 4, 2};
    const Instance instance = Instantiate();
    EXPECT_EQ(SampleDag2NodeScalar(*instance, Index(values), 1, 0), 2);
    EXPECT_TRUE(SetDag2NodeParamFloat(*instance, values, "Current", 5));
    EXPECT_EQ(SampleDag2NodeScalar(*instance, Index(values), 0, 0), 1);
    EXPECT_EQ(SampleDag2NodeScalar(*instance, Index(values), 1, 0), 4);
    EXPECT_TRUE(SetDag2NodeParamFloat(*instance, values, "Current_1", -5));
    float value;
    EXPECT_TRUE(GetDag2NodeParamFloat(*instance, values, "Current_1", &value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(GetDag2NodeParamFloat(*instance, values, "Current", &value));
    EXPECT_FALSE(SetDag2NodeParamFloat(*instance, values, "Current_2", 0));
    log.Expect("Index 2 is out of range [0, 2)");
}

TEST_F(Dag2MixingNodes, CallbackNodePassesItsInputOnWhereItComputesNothing) {
    sinew_dag2_node* callback = Hold(CreateDag2CallbackNode(dag, arena));
    Connect(callback, 0, Hold(Player({2})));
    const Instance instance = Instantiate();
    const Dag2CallbackTable empty = {};
    ASSERT_TRUE(SetDag2CallbackNodeCallbacks(*instance, callback, &empty, nullptr));
    EXPECT_THAT(RootAt(*instance, callback, 1.5f), IsNear({1.5f, 2, 0}));

    sinew_dag2_output_edge outputs[] = {callback->OutputEdges[0], callback->OutputEdges[0]};
    callback->OutputEdges = {2, outputs};
    EXPECT_THAT(RootAt(*instance, callback, 1.5f), IsNear({0, 0, 0}));  // The rest pose, after the report.
    log.Expect("Node.TotalOutputEdgeCount == Node.TotalInputEdgeCount");
}

TEST_F(Dag2MixingNodes, TimeShiftScalesOffsetsAndHolds) {
    struct Case {
        float rate, offset;
        bool holdStart, holdEnd;
        float duration, time, expected;
    };
    for (const Case& c : {Case{2, 1, false, false, 1, 0.5f, 2}, Case{1, 1, true, false, 1, -3, 1},
                          Case{0.5f, 0, false, true, 2, 10, 1}, Case{1, 0.5f, false, false, 1, -0.25f, 0.25f}}) {
        SCOPED_TRACE(c.time);
        sinew_dag2_node* shift = Hold(CreateDag2TimeShiftNode(dag, 1, arena));
        *GetDag2TimeShiftNodeData(shift) = {
            GetDag2TimeShiftNodeData(shift)->TypeMarker, c.rate, c.offset, c.holdStart, c.holdEnd, c.duration};
        Connect(shift, 0, Hold(Player({2})));
        const Instance instance = Instantiate();
        EXPECT_THAT(RootAt(*instance, shift, c.time), IsNear({c.expected, 2, 0}));
    }
}

TEST_F(Dag2MixingNodes, TrackmaskNodeWeighsTheNamedBoneAndThoseBelowIt) {
    sinew_dag2_node* mask = Hold(CreateDag2TrackmaskNode(dag, arena));
    GetDag2TrackmaskNodeData(mask)->BoneName = "Mid";
    GetDag2TrackmaskNodeData(mask)->DefaultWeight = 0.75f;
    const Instance instance = Instantiate();
    const sinew_track_mask* weights = SampleDag2NodeTrackmask(*instance, Index(mask), 0, 0);
    ASSERT_TRUE(weights);
    EXPECT_EQ(GetTrackMaskBoneWeight(*weights, 0), 0.75f);
    EXPECT_EQ(GetTrackMaskBoneWeight(*weights, 1), 0);
    EXPECT_EQ(GetTrackMaskBoneWeight(*weights, 2), 0);
}

TEST_F(Dag2MixingNodes, RequestsOfTheWrongKindFail) {
    sinew_dag2_node* player = Hold(Player({0}));
    const Instance instance = Instantiate();
    EXPECT_EQ(SampleDag2NodeScalar(*instance, Index(player), 0, 0), 0);
    log.Expect("AtNode->OutputEdges[OnOutput].ParameterType == FloatParameterType");
    EXPECT_EQ(SampleDag2NodePose(*instance, Index(player), 1, 0, cache), nullptr);
    log.Expect("OnOutput 1 is out of range [0, 1)");
}

}  // namespace
}  // namespace sinew
