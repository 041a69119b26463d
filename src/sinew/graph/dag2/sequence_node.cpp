#include <cmath>
#include <utility>

#include "sinew/core/memory_arena.h"
#include "sinew/core/strings.h"
#include "sinew/graph/dag2/clip_state.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct SequenceEntryState {
    ControlledAnimationState Clip;
    float Speed;
};

const Array<sinew_dag2_sequence_edge>& Entries(const sinew_dag2_node& node) {
    return Dag2NodeDataOf<sinew_dag2_sequence_data>(node).Edges;
}

SequenceEntryState* States(const Dag2Node& node) {
    return static_cast<SequenceEntryState*>(node.state);
}

float Duration(const SequenceEntryState& entry) {
    return ClipAnimation(entry.Clip).Duration;
}

size_t StateSize(const sinew_dag2_node& node, const sinew_model*) {
    return sizeof(SequenceEntryState) * Entries(node).size();
}

bool Init(const Dag2Node& node) {
    return InitDag2Clips<SequenceEntryState>(node, Entries(node.node), [](const sinew_dag2_sequence_edge& entry) {
        return SequenceEntryState{{}, entry.Speed};
    });
}

bool Release(const Dag2Node& node) {
    return ReleaseDag2Clips<SequenceEntryState>(node, Entries(node.node).Count);
}

bool Store(const Dag2Node& node) {
    if (!node.state) return true;
    const auto& entries = Entries(node.node);
    for (int32_t index = 0; index < entries.Count; ++index) entries[index].Speed = States(node)[index].Speed;
    return true;
}

/// The sum of Speed × Duration over the bound entries.
float CycleLength(const Dag2Node& node) {
    float length = 0;
    for (int32_t index = 0; index < Entries(node.node).Count; ++index) {
        const SequenceEntryState& state = States(node)[index];
        if (state.Clip.Binding) length += state.Speed * Duration(state);
    }
    return length;
}

/// The entry that plays at the time, and the time within it. The walk steps by plain durations, as the cycle length
/// agrees with it for the usual speed of 1, and never goes past the last entry.
bool Locate(const Dag2Node& node, float time, int32_t& located, float& within) {
    const float length = CycleLength(node);
    if (!(length > 0)) return false;
    float t = std::fmod(time, length);
    if (t < 0) t += length;
    const int32_t count = Entries(node.node).Count;
    located = count - 1;
    for (int32_t index = 0; index < count; ++index) {
        const SequenceEntryState& state = States(node)[index];
        if (!state.Clip.Binding) continue;
        if (Duration(state) > t) {
            located = index;
            break;
        }
        t -= Duration(state);
    }
    within = t;
    return true;
}

bool CheckRequest(const Dag2Node& node, int32_t onOutput) {
    return HasStateAndModel(node) && Require(onOutput == 0, kOrigin, "OnOutput == 0");
}

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache) {
    int32_t located;
    float within;
    if (!CheckRequest(node, onOutput) || !Locate(node, time, located, within)) return nullptr;
    const SequenceEntryState& state = States(node)[located];
    if (!state.Clip.Binding) return nullptr;
    const float duration = Duration(state);
    // A speed of 0, which a file may hold, stops the clip at its start.
    float clock = state.Speed != 0 ? within / state.Speed : 0;
    clock = duration > 0 ? std::fmod(clock, duration) : 0;
    if (clock < 0) clock += duration;
    return SampleDag2Clip(node, state.Clip, clock, true, cache);
}

bool RootMotion(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                float* rotation) {
    int32_t located;
    float within;
    if (!CheckRequest(node, onOutput)) return false;
    ZeroMotion(translation, rotation);
    if (!Locate(node, time, located, within)) return false;
    float start = within, end = within + secondsElapsed;
    const bool backwards = end < start;
    if (backwards) std::swap(start, end);
    return GetDag2ClipMotion(States(node)[located].Clip, start, end, backwards, translation, rotation);
}

bool GetFloat(const Dag2Node& node, const char* name, float* value) {
    if (!StringsAreEqualLowercaseOrCallback(name, "Duration") &&
        !StringsAreEqualLowercaseOrCallback(name, "Duration_0")) {
        return false;
    }
    if (!RequireNotNull(node.state, kOrigin, "Instance.InstanceData")) return false;
    bool anyBound = false;
    for (int32_t index = 0; index < Entries(node.node).Count; ++index)
        anyBound = anyBound || States(node)[index].Clip.Binding;
    *value = anyBound ? CycleLength(node) : 0;
    return anyBound;
}

}  // namespace

const Dag2NodeOperations kSequenceOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .Release = Release,
    .Store = Store,
    .SamplePose = SamplePose,
    .RootMotion = RootMotion,
    .GetFloat = GetFloat,
};

sinew_dag2_node* CreateDag2SequenceNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    auto* entry = static_cast<sinew_dag2_sequence_edge*>(MemoryArenaPush(arena, sizeof(sinew_dag2_sequence_edge)));
    if (!entry) return nullptr;
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::Sequence, 0, 1, arena);
    if (!node) return nullptr;
    SetDag2Output(*node, 0, "Output", Dag2ParameterType::Pose);
    *entry = {-1, 0, 0, 1};
    Dag2NodeDataOf<sinew_dag2_sequence_data>(*node).Edges = {1, entry};
    return node;
}

sinew_dag2_sequence_data* GetDag2SequenceNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_sequence_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Sequence));
}

}  // namespace sinew
