#include <algorithm>

#include "sinew/core/memory_arena.h"
#include "sinew/graph/dag2/node_operations.h"
#include "sinew/graph/dag2/nodes.h"
#include "sinew/mesh/model.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

// A subgraph computes nothing itself: these answer only outputs that a file left unforwarded.

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t, float, sinew_pose_cache*) {
    const sinew_model* model = node.instance.SourceModel;
    if (RequireNotNull(model, kOrigin, "Instance.SourceModel")) {
        RequireNotNull(model->Skeleton, kOrigin, "Instance.SourceModel->Skeleton");
    }
    return nullptr;
}

bool RootMotion(const Dag2Node&, int32_t, float, float, float* translation, float* rotation) {
    ZeroMotion(translation, rotation);
    return true;
}

const sinew_dag2_node* DominantSource(const Dag2Node& node, int32_t onOutput, float, int32_t&) {
    if (RequireNotNull(node.instance.SourceDAG, kOrigin, "Instance.SourceDAG")) {
        RequireIndex(onOutput, node.node.OutputEdges.Count, kOrigin, "OnOutput");
    }
    return nullptr;
}

/// A new array of the subgraph's subnodes from the arena, with room for the given count.
int32_t* NewIndexArray(sinew_memory_arena* arena, int32_t count) {
    return static_cast<int32_t*>(MemoryArenaPush(arena, static_cast<ptrdiff_t>(sizeof(int32_t)) * count));
}

}  // namespace

const Dag2NodeOperations kSubgraphOperations = {
    .SamplePose = SamplePose,
    .RootMotion = RootMotion,
    .DominantSource = DominantSource,
};

sinew_dag2_node* CreateDag2SubgraphNode(sinew_dag2& dag, int32_t inputCount, int32_t outputCount,
                                        sinew_memory_arena* arena) {
    if (!Require(inputCount >= 0 && outputCount >= 0, kOrigin, "InputCount >= 0 && OutputCount >= 0")) return nullptr;
    const int32_t edgeCount = inputCount + outputCount;
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::Subgraph, edgeCount, edgeCount, arena);
    if (!node) return nullptr;
    node->ExternalInputEdgeCount = inputCount;
    node->ExternalOutputEdgeCount = outputCount;
    for (int32_t index = 0; index < edgeCount; ++index) {
        SetDag2Input(*node, index, "", Dag2ParameterType::Float);
        node->InputEdges[index].Internal = index >= inputCount;
        SetDag2Output(*node, index, "", Dag2ParameterType::Float);
        sinew_dag2_output_edge& output = node->OutputEdges[index];
        // Each external output hands on its internal input, which subnodes feed; each internal output hands an
        // external input on to the subnodes that read it. All are marked internal, so which side of the boundary an
        // output lies on goes by its index.
        output.Internal = 1;
        output.Forwarded = 1;
        output.ForwardIndex = index < outputCount ? inputCount + index : index - outputCount;
    }
    return node;
}

sinew_dag2_subgraph_data* GetDag2SubgraphNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_subgraph_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Subgraph));
}

bool AddDag2Subnode(sinew_dag2& dag, sinew_dag2_node* subgraph, sinew_dag2_node* subnode, sinew_memory_arena* arena) {
    if (!RequireNotNull(subnode, kOrigin, "Subnode") ||
        !Require(!IsValidNodeIndex(subnode->ParentIndex), kOrigin, "!IsValidNodeIndex(Subnode->ParentIndex)")) {
        return false;
    }
    sinew_dag2_subgraph_data* data = subgraph ? GetDag2SubgraphNodeData(subgraph) : nullptr;
    if (!RequireNotNull(data, kOrigin, "NodeData")) return false;
    const int32_t subgraphIndex = GetDag2NodeIndex(dag, subgraph), subnodeIndex = GetDag2NodeIndex(dag, subnode);
    if (subgraphIndex < 0 || subnodeIndex < 0) return false;

    const int32_t count = data->SubnodeIndices.Count;
    int32_t* indices = NewIndexArray(arena, count + 1);
    if (!indices) {
        LogError(kOrigin, "Unable to allocate a new array for subgraph node");
        return false;
    }
    std::copy(data->SubnodeIndices.begin(), data->SubnodeIndices.end(), indices);
    indices[count] = subnodeIndex;
    data->SubnodeIndices = {count + 1, indices};
    subnode->ParentIndex = subgraphIndex;
    return true;
}

bool RemoveDag2Subnode(sinew_dag2& dag, sinew_dag2_node* subgraph, sinew_dag2_node* subnode,
                       sinew_memory_arena* arena) {
    if (!RequireNotNull(subgraph, kOrigin, "Node") || !RequireNotNull(subnode, kOrigin, "Subnode") ||
        !Require(subnode->ParentIndex == GetDag2NodeIndex(dag, subgraph), kOrigin,
                 "Subnode->ParentIndex == GetDag2NodeIndex(TheDag, Node)")) {
        return false;
    }
    sinew_dag2_subgraph_data* data = GetDag2SubgraphNodeData(subgraph);
    if (!RequireNotNull(data, kOrigin, "NodeData") ||
        !Require(data->SubnodeIndices.Count >= 1, kOrigin, "NodeData->SubnodeIndexCount >= 1")) {
        return false;
    }
    const int32_t subnodeIndex = GetDag2NodeIndex(dag, subnode);
    const auto& listed = data->SubnodeIndices;
    int32_t* found = std::find(listed.begin(), listed.end(), subnodeIndex);
    if (found == listed.end()) return false;

    const int32_t remaining = listed.Count - 1;
    int32_t* indices = remaining > 0 ? NewIndexArray(arena, remaining) : nullptr;
    if (remaining > 0 && !indices) {
        LogError(kOrigin, "Unable to allocate a new array for subgraph node");
        return false;
    }
    const int32_t inputs = std::min(subnode->ExternalInputEdgeCount, subnode->InputEdges.Count);
    const int32_t outputs = std::min(subnode->ExternalOutputEdgeCount, subnode->OutputEdges.Count);
    for (int32_t input = 0; input < inputs; ++input) DisconnectDag2Input(dag, subnode, input);
    for (int32_t output = 0; output < outputs; ++output) DisconnectDag2Output(dag, subnode, output);
    std::copy(listed.begin(), found, indices);
    std::copy(found + 1, listed.end(), indices + (found - listed.begin()));
    data->SubnodeIndices = {remaining, indices};
    // Free again, so that it can be given to a subgraph once more.
    subnode->ParentIndex = -1;
    return true;
}

const Dag2SubnodeIterator* FirstDag2Subnode(const sinew_dag2& dag, const sinew_dag2_node* subgraph,
                                            Dag2SubnodeIterator& storage) {
    const sinew_dag2_subgraph_data* data = GetDag2SubgraphNodeData(subgraph);
    if (!data || data->SubnodeIndices.empty()) return nullptr;
    storage = {&dag, data, 0};
    return &storage;
}

const Dag2SubnodeIterator* NextDag2Subnode(Dag2SubnodeIterator* iterator) {
    if (!iterator || ++iterator->position >= iterator->data->SubnodeIndices.Count) return nullptr;
    return iterator;
}

int32_t GetDag2SubnodeIndex(const Dag2SubnodeIterator* iterator) {
    if (!RequireNotNull(iterator, kOrigin, "Iter")) return 0;
    return iterator->data->SubnodeIndices[iterator->position];
}

sinew_dag2_node* GetDag2Subnode(const Dag2SubnodeIterator* iterator) {
    if (!RequireNotNull(iterator, kOrigin, "Iter")) return nullptr;
    return GetDag2Node(*iterator->dag, GetDag2SubnodeIndex(iterator));
}

}  // namespace sinew
