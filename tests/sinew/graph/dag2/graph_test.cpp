#include "sinew/graph/dag2/dag2_fixture.h"

namespace sinew {
namespace {

using Dag2Graph = Dag2Fixture;

TEST_F(Dag2Graph, NodesAreFoundByIndexWithinRange) {
    sinew_dag2_node* node = CreateDag2BlendNode(dag, arena);
    EXPECT_EQ(GetDag2Node(dag, 0), node);
    EXPECT_EQ(GetDag2Node(dag, -1), nullptr);
    EXPECT_THAT(log.messages, testing::IsEmpty());
    EXPECT_EQ(GetDag2Node(dag, 1), nullptr);
    log.Expect("Index 1 is out of range [0, 1)");
    sinew_dag2_node stranger = {};
    EXPECT_EQ(GetDag2NodeIndex(dag, &stranger), -1);
    log.Expect("Unable to match node in dag");
}

TEST_F(Dag2Graph, NextNameCountsUpTheTrailingNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"Blend09", "Blend10"}, {"Walk", "Walk1"}, {"", "0"}, {"Arm007", "Arm8"}, {"Run9999999999", "Run10000000000"},
    };
    for (const auto& [name, next] : cases) {
        const Owned<char> result(MakeNextDag2Name(name));
        EXPECT_STREQ(result.get(), next);
    }
}

TEST_F(Dag2Graph, UniqueNameSkipsThoseTakenWhateverTheirCase) {
    sinew_dag2_node* a = CreateDag2BlendNode(dag, arena);
    sinew_dag2_node* b = CreateDag2BlendNode(dag, arena);
    a->Name = "blend";
    b->Name = "BLEND1";
    const int32_t indices[] = {0, -1, 1};
    EXPECT_STREQ(MakeUniqueDag2Name(dag, indices, 3, offsetof(sinew_dag2_node, Name), "Blend", arena), "Blend2");
    EXPECT_STREQ(MakeUniqueDag2Name(dag, indices, 3, offsetof(sinew_dag2_node, Name), "Mix", arena), "Mix");
}

TEST_F(Dag2Graph, PathsDescendThroughSubgraphsIgnoringCase) {
    sinew_dag2_node* top = CreateDag2SubgraphNode(dag, 0, 0, arena);
    sinew_dag2_node* arm = CreateDag2SubgraphNode(dag, 0, 0, arena);
    sinew_dag2_node* wave = CreateDag2BlendNode(dag, arena);
    arm->Name = "Arm";
    wave->Name = "Wave";
    AddDag2Subnode(dag, top, arm, arena);
    AddDag2Subnode(dag, arm, wave, arena);
    EXPECT_EQ(FindDag2NodeByPath(dag, top, "arm:WAVE"), wave);
    EXPECT_EQ(FindDag2NodeByPath(dag, top, "Arm"), arm);
    EXPECT_EQ(FindDag2NodeByPath(dag, top, "Arm:Kick"), nullptr);
    EXPECT_THAT(log.messages, testing::ElementsAre(testing::HasSubstr("In Subgraph node Arm: unable to find match for "
                                                                      "remaining search string Kick"),
                                                   testing::HasSubstr("In node : unable to find match")));
    log.messages.clear();
    EXPECT_EQ(FindDag2NodeByPath(dag, top, ""), nullptr);
    log.Expect("NodeName[0] != '\\0'");
}

TEST_F(Dag2Graph, SourcesAreResolvedOnceEach) {
    sinew_dag2_source unresolved = {"more.snw", nullptr};
    Ptr<sinew_dag2_source> sources[] = {&source, &unresolved};
    dag.Sources = {2, sources};
    struct Asked {
        static sinew_file_info* Find(const char* name, void* self) {
            auto& asked = *static_cast<Asked*>(self);
            asked.names.push_back(name);
            return asked.names.size() == 1 ? &asked.resolved : nullptr;
        }
        std::vector<std::string> names;
        sinew_file_info resolved = {};
    } asked;
    EXPECT_TRUE(ResolveDag2Sources(dag, Asked::Find, &asked));
    EXPECT_TRUE(ResolveDag2Sources(dag, Asked::Find, &asked));
    EXPECT_THAT(asked.names, testing::ElementsAre("more.snw"));
    EXPECT_EQ(unresolved.CachedSource, &asked.resolved);
}

TEST_F(Dag2Graph, RegistryKnowsTypesByMarkerWithoutRegardToCase) {
    EXPECT_EQ(GetDag2NodeType("typemarker_callback"), Dag2CallbackDataType);
    EXPECT_EQ(FindDag2NodeTypeIndex("TypeMarker_Callback"), 9);
    EXPECT_EQ(GetDag2NodeType("TypeMarker_Nothing"), nullptr);
    log.Expect("Idx -1 is out of range [0, ");

    static constexpr TypeDefinition shout[] = {member::Int32("TYPEMARKER_NODEDATABLEND"), member::End()};
    EXPECT_FALSE(RegisterDag2NodeType(shout));

    // A node whose marker holds another type's index is not of this type, whatever its layout.
    sinew_dag2_node* blend = CreateDag2BlendNode(dag, arena);
    EXPECT_TRUE(GetDag2BlendNodeData(blend));
    Dag2NodeDataOf<sinew_dag2_blend_data>(*blend).TypeMarker = static_cast<int32_t>(Dag2NodeKind::Callback);
    EXPECT_FALSE(GetDag2BlendNodeData(blend));
    EXPECT_TRUE(GetDag2CallbackNodeData(blend));
}

TEST_F(Dag2Graph, RegistryRefusesTypesOnceFull) {
    static std::vector<std::string> names;
    static std::vector<std::array<TypeDefinition, 2>> types(kDag2NodeTypeCapacity);
    names.reserve(kDag2NodeTypeCapacity);
    int32_t accepted = 0;
    for (int32_t i = 0; i < kDag2NodeTypeCapacity; ++i) {
        names.push_back("TypeMarker_Custom" + std::to_string(i));
        types[i] = {member::Int32(names.back().c_str()), member::End()};
        accepted += RegisterDag2NodeType(types[i].data());
    }
    EXPECT_EQ(GetDag2NodeTypeCount(), kDag2NodeTypeCapacity);
    EXPECT_LT(accepted, kDag2NodeTypeCapacity);
    EXPECT_EQ(FindDag2NodeTypeIndex("TypeMarker_NodeDataBlend"), 2);  // The built-ins stay where they were.
    log.messages.clear();
}

TEST_F(Dag2Graph, SubgraphForwardsAcrossItsBoundaryBothWays) {
    sinew_dag2_node* subgraph = CreateDag2SubgraphNode(dag, 2, 1, arena);
    ASSERT_EQ(subgraph->OutputEdges.Count, 3);
    const int32_t forwards[] = {2, 0, 1};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(subgraph->OutputEdges[i].Forwarded);
        EXPECT_EQ(subgraph->OutputEdges[i].ForwardIndex, forwards[i]);
        EXPECT_EQ(subgraph->InputEdges[i].Internal, i >= 2);
    }
}

TEST_F(Dag2Graph, SubnodesComeAndGo) {
    sinew_dag2_node* subgraph = CreateDag2SubgraphNode(dag, 0, 0, arena);
    sinew_dag2_node* only = CreateDag2BlendNode(dag, arena);
    sinew_dag2_node* stranger = CreateDag2BlendNode(dag, arena);
    ASSERT_TRUE(AddDag2Subnode(dag, subgraph, only, arena));
    EXPECT_EQ(only->ParentIndex, 0);
    EXPECT_FALSE(AddDag2Subnode(dag, subgraph, only, arena));
    log.Expect("!IsValidNodeIndex(Subnode->ParentIndex)");

    stranger->ParentIndex = 0;
    EXPECT_FALSE(RemoveDag2Subnode(dag, subgraph, stranger, arena));
    EXPECT_EQ(GetDag2SubgraphNodeData(subgraph)->SubnodeIndices.Count, 1);
    ASSERT_TRUE(RemoveDag2Subnode(dag, subgraph, only, arena));
    EXPECT_EQ(GetDag2SubgraphNodeData(subgraph)->SubnodeIndices.Count, 0);
    Dag2SubnodeIterator iterator;
    EXPECT_EQ(FirstDag2Subnode(dag, subgraph, iterator), nullptr);
    // Taken out, it can be put back.
    EXPECT_TRUE(AddDag2Subnode(dag, subgraph, only, arena));
    EXPECT_EQ(GetDag2Subnode(FirstDag2Subnode(dag, subgraph, iterator)), only);
}

TEST_F(Dag2Graph, DisconnectingAnOutputReachesOnlyItsReaders) {
    sinew_dag2_node* subgraph = CreateDag2SubgraphNode(dag, 1, 1, arena);
    sinew_dag2_node* source = CreateDag2BlendNode(dag, arena);
    sinew_dag2_node* sibling = CreateDag2BlendNode(dag, arena);
    for (sinew_dag2_node* node : {source, sibling}) AddDag2Subnode(dag, subgraph, node, arena);
    Connect(sibling, 1, source);
    Connect(sibling, 2, subgraph, 1);  // The subgraph's external input, as it reaches inside.
    Connect(subgraph, 1, source);      // What the subgraph hands out.

    ASSERT_TRUE(DisconnectDag2Output(dag, source, 0));
    EXPECT_EQ(sibling->InputEdges[1].InputNodeIndex, -1);
    EXPECT_EQ(subgraph->InputEdges[1].InputNodeIndex, -1);
    EXPECT_EQ(sibling->InputEdges[2].InputNodeIndex, Index(subgraph));

    ASSERT_TRUE(DisconnectDag2Output(dag, subgraph, 1));
    EXPECT_EQ(sibling->InputEdges[2].InputNodeIndex, -1);
}

// A subgraph marks all its outputs internal, yet what it hands out through an external output is read outside it:
// taking the output away, or the subgraph, must leave nobody reading it.
TEST_F(Dag2Graph, ASubgraphsExternalOutputIsTakenFromItsReadersOutside) {
    sinew_dag2_node* parent = CreateDag2SubgraphNode(dag, 0, 1, arena);
    sinew_dag2_node* inner = CreateDag2SubgraphNode(dag, 0, 1, arena);
    sinew_dag2_node* sibling = CreateDag2BlendNode(dag, arena);
    for (sinew_dag2_node* node : {inner, sibling}) AddDag2Subnode(dag, parent, node, arena);
    ASSERT_EQ(inner->OutputEdges[0].Internal, 1);

    Connect(sibling, 1, inner, 0);
    ASSERT_TRUE(DisconnectDag2Output(dag, inner, 0));
    EXPECT_EQ(sibling->InputEdges[1].InputNodeIndex, -1);

    Connect(sibling, 1, inner, 0);
    ASSERT_TRUE(RemoveDag2Subnode(dag, parent, inner, arena));
    EXPECT_EQ(sibling->InputEdges[1].InputNodeIndex, -1);
    EXPECT_EQ(sibling->InputEdges[1].ConnectedOutput, -1);
}

TEST_F(Dag2Graph, RemappingFollowsTheNodesToTheirNewPlaces) {
    sinew_dag2_node* subgraph = CreateDag2SubgraphNode(dag, 0, 0, arena);
    sinew_dag2_node* blend = CreateDag2BlendNode(dag, arena);
    sinew_dag2_node* weight = CreateDag2ScalarSourceNode(dag, arena, 1);
    AddDag2Subnode(dag, subgraph, blend, arena);
    AddDag2Subnode(dag, subgraph, weight, arena);
    Connect(blend, 0, weight);
    // Reverse the array, then tell the tree where everything went.
    const int32_t permutation[] = {2, 1, 0};
    std::swap(dag.Nodes[0], dag.Nodes[2]);
    RemapDag2NodeIndices(dag, subgraph, permutation);
    const auto& subnodes = GetDag2SubgraphNodeData(subgraph)->SubnodeIndices;
    EXPECT_THAT(std::vector<int32_t>(subnodes.begin(), subnodes.end()), testing::ElementsAre(1, 0));
    EXPECT_EQ(blend->ParentIndex, 2);
    EXPECT_EQ(blend->InputEdges[0].InputNodeIndex, 0);
    EXPECT_EQ(GetDag2Node(dag, blend->InputEdges[0].InputNodeIndex), weight);
}

}  // namespace
}  // namespace sinew
