#include "sinew/core/strings.h"
#include "sinew/graph/dag2/clip_state.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct TimeShiftState {
    float RateChange;
    float Offset;
    int32_t HoldStart;
    int32_t HoldEnd;
    float Duration;
};

TimeShiftState& StateOf(const Dag2Node& node) {
    return *static_cast<TimeShiftState*>(node.state);
}

bool HasState(const Dag2Node& node) {
    return RequireNotNull(node.state, kOrigin, "Instance.InstanceData");
}

float Shift(const TimeShiftState& state, float time) {
    const float shifted = state.RateChange * time + state.Offset;
    const float end = state.Duration * state.RateChange + state.Offset;
    if (state.HoldStart && shifted < state.Offset) return state.Offset;
    if (state.HoldEnd && shifted > end) return end;
    return shifted;
}

bool CheckChannel(const Dag2Node& node, int32_t onOutput, Dag2ParameterType type) {
    return RequireIndex(onOutput, node.node.OutputEdges.Count, kOrigin, "OnOutput") && HasStateAndModel(node) &&
           Require(node.node.OutputEdges[onOutput].ParameterType == type, kOrigin,
                   type == Dag2ParameterType::Pose ? "Node.OutputEdges[OnOutput].ParameterType == PoseParameterType"
                                                   : "Node.OutputEdges[OnOutput].ParameterType == FloatParameterType");
}

size_t StateSize(const sinew_dag2_node&, const sinew_model*) {
    return sizeof(TimeShiftState);
}

bool Init(const Dag2Node& node) {
    if (!HasState(node)) return false;
    const auto& data = node.NodeData<sinew_dag2_time_shift_data>();
    StateOf(node) = {data.RateChange, data.Offset, data.HoldStart != 0, data.HoldEnd != 0, data.Duration};
    return true;
}

bool Store(const Dag2Node& node) {
    if (!HasState(node)) return false;
    auto& data = node.NodeData<sinew_dag2_time_shift_data>();
    const TimeShiftState& state = StateOf(node);
    data.RateChange = state.RateChange;
    data.Offset = state.Offset;
    data.HoldStart = state.HoldStart;
    data.HoldEnd = state.HoldEnd;
    data.Duration = state.Duration;
    return true;
}

bool Release(const Dag2Node&) {
    return true;
}

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache) {
    if (!CheckChannel(node, onOutput, Dag2ParameterType::Pose)) return nullptr;
    return SampleDag2InputPose(node, onOutput, Shift(StateOf(node), time), cache);
}

float SampleScalar(const Dag2Node& node, int32_t onOutput, float time) {
    if (!CheckChannel(node, onOutput, Dag2ParameterType::Float)) return 0;
    return SampleDag2InputScalar(node, onOutput, Shift(StateOf(node), time));
}

bool RootMotion(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                float* rotation) {
    if (!CheckChannel(node, onOutput, Dag2ParameterType::Pose)) return false;
    const float to = Shift(StateOf(node), time), from = Shift(StateOf(node), time - secondsElapsed);
    return GetDag2InputRootMotion(node, onOutput, to - from, to, translation, rotation);
}

const sinew_dag2_node* DominantSource(const Dag2Node& node, int32_t onOutput, float time, int32_t& outputIndex) {
    if (!HasStateAndModel(node) || !Require(onOutput == 0, kOrigin, "OnOutput == 0")) return nullptr;
    return FindDag2InputDominantSource(node, 0, time, outputIndex);
}

float* FloatParameter(const Dag2Node& node, const char* name) {
    TimeShiftState& state = StateOf(node);
    if (StringsAreEqualLowercaseOrCallback(name, "Rate Change")) return &state.RateChange;
    if (StringsAreEqualLowercaseOrCallback(name, "Offset")) return &state.Offset;
    if (StringsAreEqualLowercaseOrCallback(name, "Duration")) return &state.Duration;
    return nullptr;
}

int32_t* IntParameter(const Dag2Node& node, const char* name) {
    TimeShiftState& state = StateOf(node);
    if (StringsAreEqualLowercaseOrCallback(name, "HoldStart")) return &state.HoldStart;
    if (StringsAreEqualLowercaseOrCallback(name, "HoldEnd")) return &state.HoldEnd;
    return nullptr;
}

bool SetFloat(const Dag2Node& node, const char* name, float value) {
    float* parameter = HasState(node) ? FloatParameter(node, name) : nullptr;
    if (parameter) *parameter = value;
    return parameter != nullptr;
}

bool GetFloat(const Dag2Node& node, const char* name, float* value) {
    const float* parameter = HasState(node) ? FloatParameter(node, name) : nullptr;
    if (parameter) *value = *parameter;
    return parameter != nullptr;
}

bool SetInt(const Dag2Node& node, const char* name, int32_t value) {
    int32_t* parameter = HasState(node) ? IntParameter(node, name) : nullptr;
    if (parameter) *parameter = value != 0;
    return parameter != nullptr;
}

bool GetInt(const Dag2Node& node, const char* name, int32_t* value) {
    const int32_t* parameter = HasState(node) ? IntParameter(node, name) : nullptr;
    if (parameter) *value = *parameter != 0;
    return parameter != nullptr;
}

}  // namespace

const Dag2NodeOperations kTimeShiftOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .Release = Release,
    .Store = Store,
    .SamplePose = SamplePose,
    .SampleScalar = SampleScalar,
    .RootMotion = RootMotion,
    .DominantSource = DominantSource,
    .SetFloat = SetFloat,
    .GetFloat = GetFloat,
    .SetInt = SetInt,
    .GetInt = GetInt,
};

sinew_dag2_node* CreateDag2TimeShiftNode(sinew_dag2& dag, int32_t channelCount, sinew_memory_arena* arena) {
    if (!Require(channelCount >= 0, kOrigin, "ChannelCount >= 0")) return nullptr;
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::TimeShift, channelCount, channelCount, arena);
    if (!node) return nullptr;
    for (int32_t channel = 0; channel < channelCount; ++channel) {
        SetDag2Input(*node, channel, "Input", Dag2ParameterType::Pose);
        SetDag2Output(*node, channel, "Output", Dag2ParameterType::Pose);
    }
    auto& data = Dag2NodeDataOf<sinew_dag2_time_shift_data>(*node);
    data.RateChange = 1;
    data.Duration = 1;
    return node;
}

sinew_dag2_time_shift_data* GetDag2TimeShiftNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_time_shift_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::TimeShift));
}

}  // namespace sinew
