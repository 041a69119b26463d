#include "sinew/graph/dag2/dag2_fixture.h"

namespace sinew {
namespace {

using Dag2Crossfade = Dag2Fixture;

/// Every bone's transform, flags included.
Floats Bones(const sinew_local_pose& pose) {
    Floats values;
    for (int32_t bone = 0; bone < GetLocalPoseBoneCount(pose); ++bone) {
        const sinew_transform& transform = *GetLocalPoseTransform(pose, bone);
        values.push_back(static_cast<float>(transform.Flags));
        values.insert(values.end(), transform.Position, transform.Position + 3);
        values.insert(values.end(), transform.Orientation, transform.Orientation + 4);
        values.insert(values.end(), transform.ScaleShear, transform.ScaleShear + 9);
    }
    return values;
}

TEST_F(Dag2Crossfade, FirstGenerationCrossfadeAndBlendNodeAgree) {
    constexpr float kWeight = 0.3f;
    // The first generation: each clip playing on an instance of its own, cross-faded.
    sinew_model_instance* first = InstantiateModel(model);
    sinew_model_instance* second = InstantiateModel(model);
    StartAnimationOnInstance(0, clips[0].animation, *first);
    StartAnimationOnInstance(0, clips[2].animation, *second);
    sinew_dag_node* crossfade =
        CreateBlendDagNodeCrossfade(CreateBlendDagNodeAnimationBlend(first, true),
                                    CreateBlendDagNodeAnimationBlend(second, true), kWeight, kWeight, nullptr, false);

    // The second: a blend node between two pose sources, weighed by a scalar.
    sinew_dag2_node* blend = CreateDag2BlendNode(dag, arena);
    sinew_dag2_node* from = Player({0});
    sinew_dag2_node* to = Player({2});
    sinew_dag2_node* weight = CreateDag2ScalarSourceNode(dag, arena, 1);
    GetDag2ScalarSourceNodeData(weight)->Edges[0].Current = kWeight;
    Connect(blend, 0, weight);
    Connect(blend, 1, from);
    Connect(blend, 2, to);
    sinew_dag2_node* root = CreateDag2SubgraphNode(dag, 0, 0, arena);
    for (sinew_dag2_node* node : {blend, from, to, weight}) AddDag2Subnode(dag, root, node, arena);
    dag.RootNodeIndex = Index(root);
    const Instance instance = Instantiate();

    for (const float time : {0.0f, 0.25f, 0.6f, 0.9f}) {
        SCOPED_TRACE(time);
        SetBlendDagTreeClock(crossfade, time);
        const sinew_local_pose* old = SampleBlendDagTree(crossfade, 3, 0, nullptr, cache);
        ASSERT_TRUE(old);
        const Floats expected = Bones(*old);
        sinew_local_pose* pose = SampleDag2NodePose(*instance, Index(blend), 0, time, cache);
        ASSERT_TRUE(pose);
        EXPECT_THAT(Bones(*pose), IsNear(expected));
        EXPECT_NEAR(GetLocalPoseTransform(*pose, 0)->Position[1], 2 * kWeight, 1e-5f);
        ReleasePoseToCache(cache, pose);
    }
    FreeBlendDagNodeAndChildren(crossfade);
    while (ControlsBegin() != ControlsEnd()) FreeControl(ControlsBegin());
}

}  // namespace
}  // namespace sinew
