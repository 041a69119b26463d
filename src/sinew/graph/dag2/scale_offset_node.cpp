#include "sinew/core/strings.h"
#include "sinew/graph/dag2/node_operations.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct ScaleOffsetState {
    float Scale;
    float Offset;
};

ScaleOffsetState& StateOf(const Dag2Node& node) {
    return *static_cast<ScaleOffsetState*>(node.state);
}

bool HasState(const Dag2Node& node) {
    return RequireNotNull(node.state, kOrigin, "Instance.InstanceData");
}

/// Null for a name that is neither parameter.
float* Parameter(const Dag2Node& node, const char* name) {
    if (StringsAreEqualLowercaseOrCallback(name, "Scale")) return &StateOf(node).Scale;
    if (StringsAreEqualLowercaseOrCallback(name, "Offset")) return &StateOf(node).Offset;
    return nullptr;
}

size_t StateSize(const sinew_dag2_node&, const sinew_model*) {
    return sizeof(ScaleOffsetState);
}

bool Init(const Dag2Node& node) {
    if (!HasState(node)) return false;
    const auto& data = node.NodeData<sinew_dag2_scale_offset_data>();
    StateOf(node) = {data.Scale, data.Offset};
    return true;
}

bool Release(const Dag2Node& node) {
    return HasState(node);
}

bool Store(const Dag2Node& node) {
    if (!HasState(node)) return false;
    auto& data = node.NodeData<sinew_dag2_scale_offset_data>();
    data.Scale = StateOf(node).Scale;
    data.Offset = StateOf(node).Offset;
    return true;
}

float SampleScalar(const Dag2Node& node, int32_t onOutput, float time) {
    if (!HasState(node) || !Require(onOutput == 0, kOrigin, "OnOutput == 0")) return 0;
    return StateOf(node).Scale * SampleDag2InputScalar(node, 0, time) + StateOf(node).Offset;
}

const sinew_dag2_node* DominantSource(const Dag2Node& node, int32_t, float time, int32_t& outputIndex) {
    return FindDag2InputDominantSource(node, 0, time, outputIndex);
}

bool SetFloat(const Dag2Node& node, const char* name, float value) {
    float* parameter = HasState(node) ? Parameter(node, name) : nullptr;
    if (parameter) *parameter = value;
    return parameter != nullptr;
}

bool GetFloat(const Dag2Node& node, const char* name, float* value) {
    const float* parameter = HasState(node) ? Parameter(node, name) : nullptr;
    if (parameter) *value = *parameter;
    return parameter != nullptr;
}

}  // namespace

const Dag2NodeOperations kScaleOffsetOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .Release = Release,
    .Store = Store,
    .SampleScalar = SampleScalar,
    .DominantSource = DominantSource,
    .SetFloat = SetFloat,
    .GetFloat = GetFloat,
};

sinew_dag2_node* CreateDag2ScaleOffsetNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::ScaleOffset, 1, 1, arena);
    if (!node) return nullptr;
    SetDag2Input(*node, 0, "Input", Dag2ParameterType::Float);
    SetDag2Output(*node, 0, "Output", Dag2ParameterType::Float);
    auto& data = Dag2NodeDataOf<sinew_dag2_scale_offset_data>(*node);
    data.Scale = 1;
    data.Offset = 0;
    return node;
}

sinew_dag2_scale_offset_data* GetDag2ScaleOffsetNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_scale_offset_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::ScaleOffset));
}

}  // namespace sinew
