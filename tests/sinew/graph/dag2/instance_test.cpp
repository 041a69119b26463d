#include "sinew/graph/dag2/dag2_fixture.h"

namespace sinew {
namespace {

class Dag2Instances : public Dag2Fixture {
protected:
    /// A root subgraph with one pose output, fed by the node given.
    sinew_dag2_node* Root(sinew_dag2_node* feed, std::initializer_list<sinew_dag2_node*> held) {
        sinew_dag2_node* root = CreateDag2SubgraphNode(dag, 0, 1, arena);
        root->OutputEdges[0].ParameterType = Dag2ParameterType::Pose;
        root->InputEdges[0].ParameterType = Dag2ParameterType::Pose;
        for (sinew_dag2_node* node : held) AddDag2Subnode(dag, root, node, arena);
        if (feed) Connect(root, 0, feed);
        dag.RootNodeIndex = Index(root);
        return root;
    }

    /// A skeleton of the tube's bones and as many more below its tip.
    struct LongTube {
        explicit LongTube(int32_t count) : bones(count) {
            for (int32_t i = 0; i < count; ++i) {
                names.push_back(i < 3 ? std::string(i == 0   ? "root"
                                                    : i == 1 ? "mid"
                                                             : "tip")
                                      : "extra" + std::to_string(i));
            }
            for (int32_t i = 0; i < count; ++i) {
                bones[i] = {names[i].c_str(), i - 1, kIdentityTransform};
                MatrixCopy4x4(bones[i].InverseWorldTransform, kIdentity4x4);
            }
            skeleton = {"long", {count, bones.data()}};
            model = {"tube", &skeleton, kIdentityTransform};
        }
        std::vector<std::string> names;
        std::vector<sinew_bone> bones;
        sinew_skeleton skeleton;
        sinew_model model;
    };
};

TEST_F(Dag2Instances, RootForwardedToNothingGivesTheRestPose) {
    Root(nullptr, {});
    const Instance instance = Instantiate();
    sinew_local_pose* pose = SampleDag2RootPose(*instance, 0, 0.5f, cache);
    ASSERT_TRUE(pose);
    EXPECT_THAT(Floats(GetLocalPoseTransform(*pose, 1)->Position, GetLocalPoseTransform(*pose, 1)->Position + 3),
                IsNear({0, 1, 0}));
}

TEST_F(Dag2Instances, RetargetsToAnotherModelOrRefusesOneItCannotReach) {
    sinew_dag2_node* player = Player({1});
    Root(player, {player});
    LongTube target(5);
    const Instance instance = Instantiate(&model, &target.model);
    ASSERT_TRUE(instance);
    sinew_local_pose* pose = SampleDag2RootPose(*instance, 0, 0.5f, cache);
    ASSERT_TRUE(pose);
    EXPECT_EQ(GetLocalPoseBoneCount(*pose), 5);
    EXPECT_THAT(Floats(GetLocalPoseTransform(*pose, 0)->Position, GetLocalPoseTransform(*pose, 0)->Position + 3),
                IsNear({0.5f, 1, 0}));

    sinew_skeleton empty = {"empty", {0, nullptr}};
    sinew_model boneless = {"tube", &empty, kIdentityTransform};
    EXPECT_FALSE(Instantiate(&model, &boneless));
    log.Expect("To->Skeleton->BoneCount != 0");
}

TEST_F(Dag2Instances, FailedRetargetToALargerModelGivesNoPose) {
    // A pose too small to retarget, whose block the cache drops once it has grown for the target.
    struct Small {
        static sinew_local_pose* Pose(const sinew_dag2_node&, sinew_dag2_instance&, int32_t, float,
                                      sinew_pose_cache* cache, void*) {
            return GetPoseFromCache(cache, 1);
        }
    };
    const Dag2CallbackTable small = {.SamplePose = Small::Pose};
    sinew_dag2_node* callback = CreateDag2CallbackNode(dag, arena);
    Root(callback, {callback});
    LongTube target(5);
    const Instance instance = Instantiate(&model, &target.model);
    ASSERT_TRUE(SetDag2CallbackNodeCallbacks(*instance, callback, &small, nullptr));
    EXPECT_EQ(SampleDag2RootPose(*instance, 0, 0, cache), nullptr);
    EXPECT_THAT(log.messages, testing::Contains(testing::HasSubstr("was not true")));
    log.messages.clear();
}

TEST_F(Dag2Instances, RootPoseThatTheGrownCacheFreesIsNotGiven) {
    // A callback that works with a larger pose on the side, after taking the one it gives.
    struct Aside {
        static sinew_local_pose* Pose(const sinew_dag2_node&, sinew_dag2_instance&, int32_t, float,
                                      sinew_pose_cache* cache, void*) {
            sinew_local_pose* pose = GetPoseFromCache(cache, 3);
            ReleasePoseToCache(cache, GetPoseFromCache(cache, 8));
            return pose;
        }
    };
    const Dag2CallbackTable aside = {.SamplePose = Aside::Pose};
    sinew_dag2_node* callback = CreateDag2CallbackNode(dag, arena);
    Root(callback, {callback});
    const Instance instance = Instantiate();
    ASSERT_TRUE(SetDag2CallbackNodeCallbacks(*instance, callback, &aside, nullptr));
    EXPECT_EQ(SampleDag2RootPose(*instance, 0, 0, cache), nullptr);
    // Once the cache has grown, the poses it gives stay.
    EXPECT_NE(SampleDag2RootPose(*instance, 0, 0, cache), nullptr);
}

TEST_F(Dag2Instances, EachInstanceKeepsItsOwnStateLayout) {
    sinew_dag2_node* mask = CreateDag2TrackmaskNode(dag, arena);
    sinew_dag2_node* values = CreateDag2ScalarSourceNode(dag, arena, 1);
    GetDag2ScalarSourceNodeData(values)->Edges[0] = {0, 100, 0};
    Root(nullptr, {mask, values});
    // Offsets that a file might hold, with a size that agrees: they would put the state far outside the block.
    dag.InstanceDataSize = ComputeDag2InstanceDataSize(dag, dag.RootNodeIndex, &model);
    EXPECT_GT(dag.InstanceDataSize, 0);
    mask->InstanceOffset = values->InstanceOffset = 1 << 24;

    const Instance small = Instantiate();
    EXPECT_EQ(small->InstanceDataSize, dag.InstanceDataSize);
    SetDag2NodeParamFloat(*small, values, "Current_0", 42);
    // A larger skeleton makes a larger mask, and would move the values of the first instance if they shared a layout.
    LongTube large(40);
    const Instance big = Instantiate(&large.model, &large.model);
    SetDag2NodeParamFloat(*big, values, "Current_0", 7);
    EXPECT_EQ(SampleDag2NodeScalar(*small, Index(values), 0, 0), 42);
    EXPECT_EQ(SampleDag2NodeScalar(*big, Index(values), 0, 0), 7);
    EXPECT_EQ(SampleDag2NodeTrackmask(*small, Index(mask), 0, 0)->BoneWeights.Count, 3);
    EXPECT_EQ(SampleDag2NodeTrackmask(*big, Index(mask), 0, 0)->BoneWeights.Count, 40);
}

TEST_F(Dag2Instances, ForwardToAnInputThatIsNotThereIsRefused) {
    sinew_dag2_node* root = Root(nullptr, {});
    root->OutputEdges[0].ForwardIndex = 5;
    EXPECT_FALSE(Instantiate());
    log.Expect("ForwardIndex 5 is out of range [0, 1)");
}

// A node has one place in the state, so a graph in which two subgraphs both hold it cannot be laid out.
TEST_F(Dag2Instances, ANodeHeldByTwoSubgraphsIsRefused) {
    sinew_dag2_node* player = Player({0});
    sinew_dag2_node* inner = CreateDag2SubgraphNode(dag, 0, 0, arena);
    Root(player, {player, inner});
    ASSERT_TRUE(Instantiate());

    player->ParentIndex = -1;
    ASSERT_TRUE(AddDag2Subnode(dag, inner, player, arena));
    EXPECT_FALSE(Instantiate());
    log.Expect("No node is held by two subgraph nodes was not true");
}

/// Graphs whose evaluation would come back where it started, and one that only looks as if it might.
TEST_F(Dag2Instances, CyclicGraphsAreRefused) {
    enum Shape { SelfLoop, TwoNodeLoop, LoopThroughSubgraph, SubgraphHoldsItself, Diamond };
    for (const Shape shape : {SelfLoop, TwoNodeLoop, LoopThroughSubgraph, SubgraphHoldsItself, Diamond}) {
        SCOPED_TRACE(shape);
        InitializeDag2(&dag);
        dag.Sources = {1, &sourceSlot};
        sinew_dag2_node* a = CreateDag2BlendNode(dag, arena);
        sinew_dag2_node* b = CreateDag2BlendNode(dag, arena);
        sinew_dag2_node* root = Root(a, {a, b});
        switch (shape) {
        case SelfLoop: Connect(a, 1, a); break;
        case TwoNodeLoop:
            Connect(a, 1, b);
            Connect(b, 2, a);
            break;
        case LoopThroughSubgraph:
            // b reads what the subgraph hands out, which is what a makes from b.
            Connect(a, 1, b);
            Connect(b, 1, root);
            break;
        case SubgraphHoldsItself: {
            sinew_dag2_node* inner = CreateDag2SubgraphNode(dag, 0, 0, arena);
            AddDag2Subnode(dag, root, inner, arena);
            AddDag2Subnode(dag, inner, root, arena);
            break;
        }
        case Diamond: {
            sinew_dag2_node* leaf = Player({0});
            AddDag2Subnode(dag, root, leaf, arena);
            Connect(a, 1, b);
            Connect(a, 2, leaf);
            Connect(b, 1, leaf);
            break;
        }
        }
        EXPECT_EQ(Dag2HasCycle(dag), shape != Diamond);
        const Instance instance = Instantiate();
        EXPECT_EQ(instance != nullptr, shape == Diamond);
        if (shape == Diamond) {
            EXPECT_THAT(RootAt(*instance, root, 0.5f), IsNear({0.5f, 0, 0}));
        } else {
            EXPECT_THAT(log.messages, testing::Contains(testing::AnyOf(testing::HasSubstr("Dag2HasCycle"),
                                                                       testing::HasSubstr("holds itself"))));
            log.messages.clear();
        }
    }
    dag.RootNodeIndex = -1;
    EXPECT_FALSE(Dag2HasCycle(dag));
    log.Expect("IsValidNodeIndex(DAG.RootNodeIndex)");
}

}  // namespace
}  // namespace sinew
