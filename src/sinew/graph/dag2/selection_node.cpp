#include <algorithm>

#include "sinew/core/strings.h"
#include "sinew/graph/dag2/clip_state.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct SelectionState {
    int32_t Current;
};

int32_t& Current(const Dag2Node& node) {
    return static_cast<SelectionState*>(node.state)->Current;
}

bool HasState(const Dag2Node& node) {
    return RequireNotNull(node.state, kOrigin, "Instance.InstanceData");
}

int32_t LastInput(const Dag2Node& node) {
    return node.node.ExternalInputEdgeCount - 1;
}

int32_t Selected(const Dag2Node& node) {
    return std::clamp(Current(node), 0, std::max(LastInput(node), 0));
}

bool CheckRequest(const Dag2Node& node, int32_t onOutput) {
    return HasStateAndModel(node) && Require(onOutput == 0, kOrigin, "OnOutput == 0");
}

size_t StateSize(const sinew_dag2_node&, const sinew_model*) {
    return sizeof(SelectionState);
}

bool Init(const Dag2Node& node) {
    if (!HasState(node)) return false;
    Current(node) = node.NodeData<sinew_dag2_selection_data>().DefaultEdge;
    return true;
}

bool Release(const Dag2Node& node) {
    return HasState(node);
}

bool Store(const Dag2Node& node) {
    if (!HasState(node)) return false;
    node.NodeData<sinew_dag2_selection_data>().DefaultEdge = Current(node);
    return true;
}

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache) {
    if (!CheckRequest(node, onOutput)) return nullptr;
    return SampleDag2InputPose(node, Selected(node), time, cache);
}

bool RootMotion(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                float* rotation) {
    if (!CheckRequest(node, onOutput)) return false;
    ZeroMotion(translation, rotation);
    const int32_t input = Selected(node);
    return !IsDag2InputConnected(node, input) ||
           GetDag2InputRootMotion(node, input, secondsElapsed, time, translation, rotation);
}

const sinew_dag2_node* DominantSource(const Dag2Node& node, int32_t onOutput, float time, int32_t& outputIndex) {
    if (!CheckRequest(node, onOutput)) return nullptr;
    return FindDag2InputDominantSource(node, Selected(node), time, outputIndex);
}

bool SetInt(const Dag2Node& node, const char* name, int32_t value) {
    if (!HasState(node) || !StringsAreEqualLowercaseOrCallback(name, "Current")) return false;
    Current(node) = value < 0 ? 0 : std::min(value, LastInput(node));
    return true;
}

bool GetInt(const Dag2Node& node, const char* name, int32_t* value) {
    if (!HasState(node) || !StringsAreEqualLowercaseOrCallback(name, "Current")) return false;
    *value = Current(node);
    return true;
}

}  // namespace

const Dag2NodeOperations kSelectionOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .Release = Release,
    .Store = Store,
    .SamplePose = SamplePose,
    .RootMotion = RootMotion,
    .DominantSource = DominantSource,
    .SetInt = SetInt,
    .GetInt = GetInt,
};

sinew_dag2_node* CreateDag2SelectionNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::Selection, 2, 1, arena);
    if (!node) return nullptr;
    SetDag2Input(*node, 0, "Pose in", Dag2ParameterType::Pose);
    SetDag2Input(*node, 1, "Pose in", Dag2ParameterType::Pose);
    SetDag2Output(*node, 0, "Output", Dag2ParameterType::Pose);
    return node;
}

sinew_dag2_selection_data* GetDag2SelectionNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_selection_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Selection));
}

}  // namespace sinew
