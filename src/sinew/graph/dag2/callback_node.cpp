#include "sinew/graph/dag2/clip_state.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct CallbackState {
    const Dag2CallbackTable* Table;
    void* UserData;
};

CallbackState* StateOf(const Dag2Node& node) {
    return static_cast<CallbackState*>(node.state);
}

bool CheckRequest(const Dag2Node& node, int32_t onOutput, Dag2ParameterType type) {
    const sinew_dag2_node& record = node.node;
    return HasStateAndModel(node) && RequireIndex(onOutput, record.OutputEdges.Count, kOrigin, "OnOutput") &&
           Require(record.OutputEdges.Count == record.InputEdges.Count, kOrigin,
                   "Node.TotalOutputEdgeCount == Node.TotalInputEdgeCount") &&
           Require(record.OutputEdges[onOutput].ParameterType == type, kOrigin,
                   type == Dag2ParameterType::Pose
                       ? "Node.OutputEdges[OnOutput].ParameterType == PoseParameterType"
                       : "Node.OutputEdges[OnOutput].ParameterType == FloatParameterType") &&
           RequireNotNull(StateOf(node), kOrigin, "CallbackData");
}

template <class Operation>
Operation Callback(const Dag2Node& node, Operation Dag2CallbackTable::*operation) {
    const Dag2CallbackTable* table = StateOf(node)->Table;
    return table ? table->*operation : nullptr;
}

size_t StateSize(const sinew_dag2_node&, const sinew_model*) {
    return sizeof(CallbackState);
}

bool Clear(const Dag2Node& node) {
    if (!RequireNotNull(StateOf(node), kOrigin, "CallbackData")) return false;
    *StateOf(node) = {};
    return true;
}

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache) {
    if (!CheckRequest(node, onOutput, Dag2ParameterType::Pose)) return nullptr;
    if (const auto sample = Callback(node, &Dag2CallbackTable::SamplePose)) {
        return sample(node.node, node.instance, onOutput, time, cache, StateOf(node)->UserData);
    }
    return SampleDag2InputPose(node, onOutput, time, cache);
}

float SampleScalar(const Dag2Node& node, int32_t onOutput, float time) {
    if (!CheckRequest(node, onOutput, Dag2ParameterType::Float)) return 0;
    if (const auto sample = Callback(node, &Dag2CallbackTable::SampleScalar)) {
        return sample(node.node, node.instance, onOutput, time, StateOf(node)->UserData);
    }
    return SampleDag2InputScalar(node, onOutput, time);
}

bool RootMotion(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                float* rotation) {
    if (!CheckRequest(node, onOutput, Dag2ParameterType::Pose)) return false;
    if (const auto motion = Callback(node, &Dag2CallbackTable::GetRootMotion)) {
        return motion(node.node, node.instance, onOutput, secondsElapsed, time, translation, rotation,
                      StateOf(node)->UserData);
    }
    return GetDag2InputRootMotion(node, onOutput, secondsElapsed, time, translation, rotation);
}

Dag2Node ViewOfCallbackNode(sinew_dag2_instance& instance, const sinew_dag2_node* node, bool& found) {
    const int32_t index = node && instance.SourceDAG ? GetDag2NodeIndex(*instance.SourceDAG, node) : -1;
    found = index >= 0 && GetDag2CallbackNodeData(node);
    const bool hasState = found && index < instance.NodeCount && instance.StateOffsets[index] >= 0;
    return {instance, index, *const_cast<sinew_dag2_node*>(node),
            hasState ? instance.InstanceData + instance.StateOffsets[index] : nullptr};
}

}  // namespace

const Dag2NodeOperations kCallbackOperations = {
    .StateSize = StateSize,
    .Init = Clear,
    .Release = Clear,
    .SamplePose = SamplePose,
    .SampleScalar = SampleScalar,
    .RootMotion = RootMotion,
};

sinew_dag2_node* CreateDag2CallbackNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::Callback, 1, 1, arena);
    if (!node) return nullptr;
    SetDag2Input(*node, 0, "DefPose in", Dag2ParameterType::Pose);
    SetDag2Output(*node, 0, "Pose out", Dag2ParameterType::Pose);
    return node;
}

sinew_dag2_callback_data* GetDag2CallbackNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_callback_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Callback));
}

bool SetDag2CallbackNodeCallbacks(sinew_dag2_instance& instance, const sinew_dag2_node* node,
                                  const Dag2CallbackTable* table, void* userData) {
    bool found;
    if (!RequireNotNull(node, kOrigin, "Node")) return false;
    const Dag2Node view = ViewOfCallbackNode(instance, node, found);
    if (!RequireNotNull(found ? node : nullptr, kOrigin, "Callback") ||
        !RequireNotNull(view.state, kOrigin, "CallbackData"))
        return false;
    *StateOf(view) = {table, userData};
    return true;
}

const sinew_dag2_node* FindDag2CallbackRootMotionSource(sinew_dag2_instance& instance, const sinew_dag2_node* node,
                                                        int32_t onOutput, int32_t& outputIndex) {
    bool found;
    if (!RequireNotNull(node, kOrigin, "Node")) return nullptr;
    const Dag2Node view = ViewOfCallbackNode(instance, node, found);
    if (!RequireNotNull(found ? node : nullptr, kOrigin, "Callback") ||
        !RequireNotNull(view.state, kOrigin, "CallbackData"))
        return nullptr;
    if (Callback(view, &Dag2CallbackTable::GetRootMotion)) {
        outputIndex = onOutput;
        return node;
    }
    int32_t sourceNode, sourceOutput;
    if (!GetDag2InputSource(*node, onOutput, sourceNode, sourceOutput)) return nullptr;
    outputIndex = sourceOutput;
    return GetDag2Node(*instance.SourceDAG, sourceNode);
}

}  // namespace sinew
