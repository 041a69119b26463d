#include "sinew/graph/dag2/node_operations.h"
#include "sinew/graph/dag2/nodes.h"
#include "sinew/mesh/model.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

const sinew_skeleton* SourceSkeleton(const sinew_model* model) {
    return model ? model->Skeleton.Get() : nullptr;
}

size_t StateSize(const sinew_dag2_node&, const sinew_model* sourceModel) {
    const sinew_skeleton* skeleton = SourceSkeleton(sourceModel);
    return skeleton ? GetResultingTrackMaskSize(skeleton->Bones.Count) : 0;
}

bool Init(const Dag2Node& node) {
    const sinew_skeleton* skeleton = SourceSkeleton(node.instance.SourceModel);
    // Without a source skeleton the node has no room for a mask, and gives none.
    if (!node.state || !skeleton) return true;
    const auto& data = node.NodeData<sinew_dag2_trackmask_data>();
    sinew_track_mask* mask = NewTrackMaskInPlace(data.DefaultWeight, skeleton->Bones.Count, node.state);
    int32_t bone;
    if (data.BoneName && FindBoneByNameLowercase(skeleton, data.BoneName, bone)) {
        SetTrackMaskSubtreeWeight(*mask, *skeleton, bone, data.TargetWeight);
    }
    return true;
}

const sinew_track_mask* SampleTrackmask(const Dag2Node& node, int32_t onOutput, float) {
    if (!Require(onOutput == 0, kOrigin, "OnOutput == 0") || !SourceSkeleton(node.instance.SourceModel)) {
        return nullptr;
    }
    return static_cast<const sinew_track_mask*>(node.state);
}

}  // namespace

const Dag2NodeOperations kTrackmaskOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .SampleTrackmask = SampleTrackmask,
};

sinew_dag2_node* CreateDag2TrackmaskNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::Trackmask, 0, 1, arena);
    if (!node) return nullptr;
    SetDag2Output(*node, 0, "Output", Dag2ParameterType::Trackmask);
    auto& data = Dag2NodeDataOf<sinew_dag2_trackmask_data>(*node);
    data.DefaultWeight = 1;
    data.TargetWeight = 0;
    return node;
}

sinew_dag2_trackmask_data* GetDag2TrackmaskNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_trackmask_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Trackmask));
}

}  // namespace sinew
