#include "sinew/graph/dag2/dag2_fixture.h"

namespace sinew {
namespace {

using Dag2ClipNodes = Dag2Fixture;

TEST_F(Dag2ClipNodes, PoseSourcePlaysEachClipAtItsSpeedAndCountsItsLoops) {
    sinew_dag2_node* player = Player({0, 1});
    dag.RootNodeIndex = Index(player);
    auto& entries = GetDag2PoseAnimSourceNodeData(player)->Edges;
    entries[1].Speed = 0.5f;
    entries[0].LoopCount = 2;
    entries[0].ClampedLoop = 1;  // So that the end is read as the end, not as the next loop's start.
    const Instance instance = Instantiate();
    ASSERT_TRUE(instance);

    EXPECT_THAT(RootAt(*instance, player, 0.25f, 0), IsNear({0.25f, 0, 0}));
    EXPECT_THAT(RootAt(*instance, player, 3, 1), IsNear({1.5f, 1, 0}));
    // Two loops of one second: past them the clip holds its end, and before it its start.
    EXPECT_THAT(RootAt(*instance, player, 1.5f, 0), IsNear({0.5f, 0, 0}));
    EXPECT_THAT(RootAt(*instance, player, 2.5f, 0), IsNear({1, 0, 0}));
    EXPECT_THAT(RootAt(*instance, player, -1, 0), IsNear({0, 0, 0}));
    SetDag2NodeParamInt(*instance, player, "LoopCount_0", 0);
    EXPECT_THAT(RootAt(*instance, player, -0.25f, 0), IsNear({0.75f, 0, 0}));
}

TEST_F(Dag2ClipNodes, PoseSourceParametersAddressOneEntryOrAll) {
    sinew_dag2_node* player = Player({0, 1});
    dag.RootNodeIndex = Index(player);
    const Instance instance = Instantiate();
    float speed0, speed1, duration;

    EXPECT_TRUE(SetDag2NodeParamFloat(*instance, player, "Speed_1", 3));
    GetDag2NodeParamFloat(*instance, player, "speed_0", &speed0);
    GetDag2NodeParamFloat(*instance, player, "Speed_1", &speed1);
    EXPECT_EQ(speed0, 1);
    EXPECT_EQ(speed1, 3);
    EXPECT_TRUE(SetDag2NodeParamFloat(*instance, player, "Speed", 2));
    GetDag2NodeParamFloat(*instance, player, "Speed_0", &speed0);
    GetDag2NodeParamFloat(*instance, player, "Speed_1", &speed1);
    EXPECT_EQ(speed0, 2);
    EXPECT_EQ(speed1, 2);
    EXPECT_TRUE(GetDag2NodeParamFloat(*instance, player, "Duration_1", &duration));
    EXPECT_EQ(duration, 2);
    EXPECT_FALSE(GetDag2NodeParamFloat(*instance, player, "Speed", &speed0));

    EXPECT_FALSE(SetDag2NodeParamFloat(*instance, player, "Speed_5", 1));
    log.Expect("Index 5 is out of range [0, 2)");
    EXPECT_FALSE(SetDag2NodeParamInt(*instance, player, "LoopCount", -1));
    log.Expect("Value >= 0");

    // A loop name is the node's even where it addresses no entry; only an index past the entries fails.
    int32_t loops = -1, clamped = -1;
    EXPECT_TRUE(SetDag2NodeParamInt(*instance, player, "ClampedLoop_1", 5));
    EXPECT_TRUE(SetDag2NodeParamInt(*instance, player, "LoopCountX", 4));
    EXPECT_FALSE(SetDag2NodeParamInt(*instance, player, "LoopCount_2", 4));
    log.Expect("Index 2 is out of range [0, 2)");
    EXPECT_TRUE(GetDag2NodeParamInt(*instance, player, "ClampedLoop_1", &clamped));
    EXPECT_TRUE(GetDag2NodeParamInt(*instance, player, "LoopCount_1", &loops));
    EXPECT_EQ(clamped, 1);
    EXPECT_EQ(loops, 0);

    // Stored parameters reach the node data, where a new instance starts from them.
    StoreDag2NodeInstance(*instance, dag.RootNodeIndex);
    EXPECT_EQ(GetDag2PoseAnimSourceNodeData(player)->Edges[1].Speed, 2);
}

TEST_F(Dag2ClipNodes, PoseSourceRootMotionStaysWithinItsCountedLoops) {
    clips[0].group->AccumulationFlags = AccumulationExtracted;
    clips[0].group->LoopTranslation[0] = 3;  // Metres a loop.
    sinew_dag2_node* player = Player({0});
    dag.RootNodeIndex = Index(player);
    auto& entry = GetDag2PoseAnimSourceNodeData(player)->Edges[0];
    entry.Offset = 0.5f;
    entry.LoopCount = 1;
    const Instance instance = Instantiate();
    float translation[3], rotation[3];

    ASSERT_TRUE(GetDag2NodeRootMotion(*instance, Index(player), 0, 0.25f, 0.25f, translation, rotation));
    EXPECT_THAT(Floats(translation, translation + 3), IsNear({0.75f, 0, 0}));
    // The clock runs from 0.5 to 1.5 only: of the second up to 1.25, three quarters count.
    ASSERT_TRUE(GetDag2NodeRootMotion(*instance, Index(player), 0, 1, 1.25f, translation, rotation));
    EXPECT_THAT(Floats(translation, translation + 3), IsNear({2.25f, 0, 0}));
    // Backwards in time, backwards in space.
    ASSERT_TRUE(GetDag2NodeRootMotion(*instance, Index(player), 0, -0.25f, 0.25f, translation, rotation));
    EXPECT_THAT(Floats(translation, translation + 3), IsNear({-0.75f, 0, 0}));
}

TEST_F(Dag2ClipNodes, SequencePlaysItsClipsInTurnAndWrapsBothWays) {
    sinew_dag2_node* sequence = CreateDag2SequenceNode(dag, arena);
    sinew_dag2_sequence_edge entries[] = {{0, 0, -1, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}};
    GetDag2SequenceNodeData(sequence)->Edges = {3, entries};
    dag.RootNodeIndex = Index(sequence);
    const Instance instance = Instantiate();
    ASSERT_TRUE(instance);

    EXPECT_THAT(RootAt(*instance, sequence, 3.5f), IsNear({0.5f, 0, 0}));
    EXPECT_THAT(RootAt(*instance, sequence, -0.25f), IsNear({1.75f, 1, 0}));
    EXPECT_THAT(RootAt(*instance, sequence, 1.25f), IsNear({0.25f, 1, 0}));
    float duration;
    EXPECT_TRUE(GetDag2NodeParamFloat(*instance, sequence, "duration_0", &duration));
    EXPECT_EQ(duration, 3);
}

TEST_F(Dag2ClipNodes, SequenceWithNoClipsFallsBackToTheRestPose) {
    sinew_dag2_node* sequence = CreateDag2SequenceNode(dag, arena);
    dag.RootNodeIndex = Index(sequence);
    const Instance instance = Instantiate();
    EXPECT_THAT(RootAt(*instance, sequence, 0.5f), IsNear({0, 0, 0}));
    float duration = 7;
    EXPECT_FALSE(GetDag2NodeParamFloat(*instance, sequence, "Duration", &duration));
    EXPECT_EQ(duration, 0);
}

TEST_F(Dag2ClipNodes, SequenceEntryAtSpeedZeroHoldsItsFirstFrame) {
    sinew_dag2_node* sequence = CreateDag2SequenceNode(dag, arena);
    sinew_dag2_sequence_edge entries[] = {{0, 1, -1, 0}, {0, 0, -1, 1}};
    GetDag2SequenceNodeData(sequence)->Edges = {2, entries};
    dag.RootNodeIndex = Index(sequence);
    const Instance instance = Instantiate();
    // The cycle is one second long, and the walk by durations lands on the stopped clip.
    EXPECT_THAT(RootAt(*instance, sequence, 0.5f), IsNear({0, 1, 0}));
}

TEST_F(Dag2ClipNodes, ClipsThatNameWhatIsNotThereFailInstantiation) {
    struct Case {
        int32_t animationIndex;
        bool withModel;
        const char* message;
    };
    for (const Case& c : {Case{-1, true, "Edge.AnimationIndex >= 0 was not true"},
                          Case{3, true, "SourceInfo->AnimationCount > Edge.AnimationIndex was not true"},
                          Case{0, false, "SourceModel is not allowed to be NULL"}}) {
        SCOPED_TRACE(c.message);
        InitializeDag2(&dag);
        dag.Sources = {1, &sourceSlot};
        sinew_dag2_node* sequence = CreateDag2SequenceNode(dag, arena);
        sinew_dag2_sequence_edge entries[] = {{0, c.animationIndex, -1, 1}, {0, 0, -1, 1}};
        GetDag2SequenceNodeData(sequence)->Edges = {2, entries};
        dag.RootNodeIndex = Index(sequence);
        EXPECT_EQ(InstantiateDag2(&dag, c.withModel ? &model : nullptr, c.withModel ? &model : nullptr), nullptr);
        log.Expect(c.message);
    }
}

TEST_F(Dag2ClipNodes, TextTrackComesFromTheBoundTrackGroup) {
    sinew_dag2_node* player = Player({1});
    dag.RootNodeIndex = Index(player);
    GetDag2PoseAnimSourceNodeData(player)->Edges[0].Speed = 2;
    const Instance instance = Instantiate();
    float duration, speed, offset;
    int32_t count;
    Dag2TextTrackEntry entries[2];

    ASSERT_TRUE(
        GetDag2PoseAnimSourceTextTrack(*instance, Index(player), 0, &duration, &speed, &offset, &count, entries));
    EXPECT_EQ(duration, 2);
    EXPECT_EQ(speed, 2);
    ASSERT_EQ(count, 2);  // The entry finds its group by the model's name: its stored index is -1.
    EXPECT_EQ(entries[1].TimeStamp, 1.5f);
    EXPECT_STREQ(entries[1].Text, "stomp");
}

}  // namespace
}  // namespace sinew
