#include "sinew/file/file_fixtures.h"
#include "sinew/graph/dag2/dag2_fixture.h"

namespace sinew {
namespace {

class Dag2Files : public Dag2Fixture {
protected:
    /// Without `embedSources` the clips stay in their own file.
    OwnedFile ThroughAFile(uint32_t tag, bool embedSources = false) {
        Ptr<sinew_dag2> dagSlot = &dag;
        const sinew_dag2_info root = {{1, &dagSlot}, {}};
        if (!embedSources) source.CachedSource = nullptr;
        OwnedFile file = Load(Save(Dag2InfoType, &root, {.tag = tag}));
        source.CachedSource = &info;
        return file;
    }

    static sinew_file_info* Clips(const char*, void* info) { return static_cast<sinew_file_info*>(info); }

    template <class Node>
    Node* Hold(sinew_dag2_node* subgraph, Node* node) {
        AddDag2Subnode(dag, subgraph, node, arena);
        return node;
    }

    static void Retype(sinew_dag2_node* subgraph) {
        for (auto& input : subgraph->InputEdges) input.ParameterType = Dag2ParameterType::Pose;
        for (auto& output : subgraph->OutputEdges) output.ParameterType = Dag2ParameterType::Pose;
    }

    /// One node of every type: a selection between a masked blend of two clips (one of them re-timed, the weight
    /// mapped from a scalar) and a sequence, passed through a callback node inside a nested subgraph.
    void BuildEveryType() {
        sinew_dag2_node* root = CreateDag2SubgraphNode(dag, 0, 1, arena);
        Retype(root);
        dag.RootNodeIndex = Index(root);
        sinew_dag2_node* player = Hold(root, Player({0, 2}));
        sinew_dag2_node* shift = Hold(root, CreateDag2TimeShiftNode(dag, 1, arena));
        GetDag2TimeShiftNodeData(shift)->RateChange = 2;
        Connect(shift, 0, player, 1);
        sinew_dag2_node* weight = Hold(root, CreateDag2ScalarSourceNode(dag, arena, 1));
        GetDag2ScalarSourceNodeData(weight)->Edges[0].Current = 0.1f;
        sinew_dag2_node* map = Hold(root, CreateDag2ScaleOffsetNode(dag, arena));
        *GetDag2ScaleOffsetNodeData(map) = {GetDag2ScaleOffsetNodeData(map)->TypeMarker, 2, 0.2f};
        Connect(map, 0, weight);
        sinew_dag2_node* mask = Hold(root, CreateDag2TrackmaskNode(dag, arena));
        GetDag2TrackmaskNodeData(mask)->BoneName = "root";
        GetDag2TrackmaskNodeData(mask)->TargetWeight = 0.5f;
        sinew_dag2_node* blend = Hold(root, CreateDag2BlendNode(dag, arena));
        Connect(blend, 0, map);
        Connect(blend, 1, player, 0);
        Connect(blend, 2, shift);
        Connect(blend, 3, mask);
        sinew_dag2_node* sequence = Hold(root, CreateDag2SequenceNode(dag, arena));
        GetDag2SequenceNodeData(sequence)->Edges[0] = {0, 1, -1, 1};
        selection = Hold(root, CreateDag2SelectionNode(dag, arena));
        Connect(selection, 0, blend);
        Connect(selection, 1, sequence);
        sinew_dag2_node* inner = Hold(root, CreateDag2SubgraphNode(dag, 1, 1, arena));
        Retype(inner);
        sinew_dag2_node* callback = Hold(inner, CreateDag2CallbackNode(dag, arena));
        Connect(inner, 0, selection);
        Connect(callback, 0, inner, 1);
        Connect(inner, 1, callback);
        Connect(root, 0, inner);
        for (sinew_dag2_node* node : dag.Nodes) node->Name = "node";
    }

    /// The root's position as the graph should give it, worked out from the clips: the blend moves the clip of one
    /// second toward the four-second one at twice its speed by 0.4, halved by the mask.
    static Floats Expected(float time, bool sequence) {
        if (sequence) return {time, 1, 0};
        const float weight = (2 * 0.1f + 0.2f) * 0.5f;
        return {time + weight * (2 * time - time), weight * 2, 0};
    }

    Floats RootPoseAt(sinew_dag2_instance& instance, float time) {
        sinew_local_pose* pose = SampleDag2RootPose(instance, 0, time, cache);
        if (!pose) return {};
        const float* position = GetLocalPoseTransform(*pose, 0)->Position;
        return {position[0], position[1], position[2]};
    }

    sinew_dag2_node* selection = nullptr;
};

TEST_F(Dag2Files, GraphOfEveryTypeEvaluatesAlikeBeforeAndAfterAFile) {
    BuildEveryType();
    const OwnedFile file = ThroughAFile(kDag2TypeTag);
    ASSERT_TRUE(file);
    sinew_dag2_info* loaded = GetDag2Info(file.get());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->DAGs.Count, 1);
    sinew_dag2& copy = *loaded->DAGs[0];
    EXPECT_EQ(copy.Nodes.Count, dag.Nodes.Count);
    ASSERT_TRUE(ResolveDag2Sources(copy, Clips, &info));

    const Instance built = Instantiate();
    const Instance read(InstantiateDag2(&copy, &model, &model));
    ASSERT_TRUE(built && read);
    for (const float time : {0.3f, 0.7f}) {
        EXPECT_THAT(RootPoseAt(*built, time), IsNear(Expected(time, false)));
        EXPECT_THAT(RootPoseAt(*read, time), IsNear(Expected(time, false)));
    }
    for (sinew_dag2_instance* instance : {built.get(), read.get()}) {
        ASSERT_TRUE(SetDag2NodeParamInt(*instance, instance->SourceDAG->Nodes[Index(selection)], "Current", 1));
        EXPECT_THAT(RootPoseAt(*instance, 1.5f), IsNear(Expected(1.5f, true)));
    }
}

TEST_F(Dag2Files, FileOfAnotherKindIsNoGraph) {
    CreateDag2BlendNode(dag, arena);
    const OwnedFile file = ThroughAFile(0x80000030);
    EXPECT_EQ(GetDag2Info(file.get()), nullptr);
    log.Expect("File has run-time type tag of 0x80000030, which doesn't look like a DAG.");
}

TEST_F(Dag2Files, OlderLayoutsAreConvertedOnceAndMarkersWorkedOutAgain) {
    struct OldScaleOffset {
        int32_t marker;
        float scale;
    };
    static constexpr TypeDefinition oldType[] = {member::Int32("TypeMarker_NodeDataScaleOffset"),
                                                 member::Real32("Scale"), member::End()};
    sinew_dag2_node* map = CreateDag2ScaleOffsetNode(dag, arena);
    OldScaleOffset old = {99, 3};
    map->NodeData = {oldType, &old};
    sinew_dag2_node* blend = CreateDag2BlendNode(dag, arena);
    GetDag2BlendNodeData(blend)->TypeMarker = 7;  // Whatever is stored is worked out again.
    const OwnedFile file = ThroughAFile(0xC0000004);

    sinew_dag2_info* loaded = GetDag2Info(file.get());
    ASSERT_TRUE(loaded);
    log.Expect("doesn't match this version of Sinew (0xc0000005).  Automatic conversion will be attempted.");
    EXPECT_EQ(GetDag2Info(file.get()), loaded);
    EXPECT_THAT(log.messages, testing::IsEmpty());

    const sinew_dag2& copy = *loaded->DAGs[0];
    const auto* data = GetDag2ScaleOffsetNodeData(copy.Nodes[0]);
    ASSERT_TRUE(data);
    EXPECT_EQ(copy.Nodes[0]->NodeData.Type, Dag2ScaleOffsetDataType);
    EXPECT_EQ(data->Scale, 3);
    EXPECT_EQ(data->Offset, 0);
    EXPECT_TRUE(GetDag2BlendNodeData(copy.Nodes[1]));
}

TEST_F(Dag2Files, NodeDataInALayoutThatCannotBeReadIsLetGo) {
    static constexpr TypeDefinition shortType[] = {member::Int32("TypeMarker_NodeDataSequence"), member::End()};
    sinew_dag2_node* sequence = CreateDag2SequenceNode(dag, arena);
    int32_t marker = 5;
    sequence->NodeData = {shortType, &marker};
    const OwnedFile file = ThroughAFile(kDag2TypeTag);
    sinew_dag2_info* loaded = GetDag2Info(file.get());
    ASSERT_TRUE(loaded);
    log.Expect("in a layout that this version cannot read");
    EXPECT_FALSE(GetDag2SequenceNodeData(loaded->DAGs[0]->Nodes[0]));
}

TEST_F(Dag2Files, NodeDataOfAnUnknownTypeIsNoneOfOursWhateverItsMarkerSays) {
    // Each record is too short for the type its stored marker names: read as one, it would run past its end.
    static constexpr TypeDefinition foreignType[] = {member::Int32("TypeMarker_Elsewhere"), member::End()};
    static constexpr TypeDefinition unmarkedType[] = {member::Real32("Weight"), member::End()};
    int32_t sequenceMarker = static_cast<int32_t>(Dag2NodeKind::Sequence);
    int32_t poseSourceMarker = static_cast<int32_t>(Dag2NodeKind::PoseAnimSource);
    CreateDag2BlendNode(dag, arena)->NodeData = {foreignType, &sequenceMarker};
    CreateDag2BlendNode(dag, arena)->NodeData = {unmarkedType, &poseSourceMarker};
    dag.RootNodeIndex = 0;
    const OwnedFile file = ThroughAFile(kDag2TypeTag);
    sinew_dag2_info* loaded = GetDag2Info(file.get());
    ASSERT_TRUE(loaded);
    const sinew_dag2& copy = *loaded->DAGs[0];
    EXPECT_FALSE(GetDag2SequenceNodeData(copy.Nodes[0]));
    EXPECT_FALSE(GetDag2PoseAnimSourceNodeData(copy.Nodes[1]));
    // Taking no part, the root gives the rest pose.
    const Instance instance(InstantiateDag2(loaded->DAGs[0], &model, &model));
    ASSERT_TRUE(instance);
    EXPECT_THAT(RootPoseAt(*instance, 0.5f), IsNear({0, 0, 0}));
}

TEST_F(Dag2Files, SourcesThatTheFileResolvedItselfAreCheckedLikeAnyFile) {
    sinew_dag2_node* player = Player({1});
    dag.RootNodeIndex = Index(player);
    const OwnedFile sound = ThroughAFile(kDag2TypeTag, true);
    sinew_dag2& kept = *GetDag2Info(sound.get())->DAGs[0];
    ASSERT_TRUE(kept.Sources[0]->CachedSource);
    const Instance instance(InstantiateDag2(&kept, &model, &model));
    ASSERT_TRUE(instance);
    EXPECT_THAT(RootPoseAt(*instance, 0.5f), IsNear({0.5f, 1, 0}));

    float errors[2] = {};
    clips[1].group->TransformLODErrors = {2, errors};  // One track, two errors.
    const OwnedFile damaged = ThroughAFile(kDag2TypeTag, true);
    clips[1].group->TransformLODErrors = {};
    EXPECT_FALSE(GetDag2Info(damaged.get())->DAGs[0]->Sources[0]->CachedSource);
    log.Expect("TransformLODErrorCount == TransformTrackCount");
}

}  // namespace
}  // namespace sinew
