#include <algorithm>
#include <cmath>

#include "sinew/core/memory_arena.h"
#include "sinew/core/strings.h"
#include "sinew/graph/dag2/clip_state.h"
#include "sinew/graph/dag2/nodes.h"
#include "sinew/playback/binding/animation_binding.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct ClipEntryState {
    ControlledAnimationState Clip;
    float Speed;
    float Offset;
    int32_t LoopCount;
    int32_t ClampedLoop;
};

const Array<sinew_dag2_pose_anim_source_edge>& Entries(const sinew_dag2_node& node) {
    return Dag2NodeDataOf<sinew_dag2_pose_anim_source_data>(node).Edges;
}

ClipEntryState* States(const Dag2Node& node) {
    return static_cast<ClipEntryState*>(node.state);
}

size_t StateSize(const sinew_dag2_node& node, const sinew_model*) {
    return sizeof(ClipEntryState) * Entries(node).size();
}

bool Init(const Dag2Node& node) {
    return InitDag2Clips<ClipEntryState>(node, Entries(node.node), [](const sinew_dag2_pose_anim_source_edge& entry) {
        return ClipEntryState{{}, entry.Speed, entry.Offset, entry.LoopCount, entry.ClampedLoop};
    });
}

bool Release(const Dag2Node& node) {
    return ReleaseDag2Clips<ClipEntryState>(node, Entries(node.node).Count);
}

bool Store(const Dag2Node& node) {
    if (!node.state) return true;
    const auto& entries = Entries(node.node);
    for (int32_t index = 0; index < entries.Count; ++index) {
        const ClipEntryState& state = States(node)[index];
        entries[index].Speed = state.Speed;
        entries[index].Offset = state.Offset;
        entries[index].LoopCount = state.LoopCount;
        entries[index].ClampedLoop = state.ClampedLoop;
    }
    return true;
}

float Duration(const ClipEntryState& state) {
    return ClipAnimation(state.Clip).Duration;
}

float Modulo(float t, float duration) {
    return duration > 0 ? std::fmod(t, duration) : 0;
}

/// Where the pose is read. A counted loop is compared with a time already scaled by the speed, so the speed
/// counts twice in the limit.
float PoseClock(const ClipEntryState& state, float time) {
    const float duration = Duration(state);
    const float t = time * state.Speed;
    if (state.LoopCount <= 0) return Modulo(t, duration);
    if (t <= 0) return 0;
    if (t >= state.Speed * static_cast<float>(state.LoopCount) * duration) return duration;
    return Modulo(t, duration);
}

/// Where root motion is read: Offset on, and kept within the counted loops.
float MotionClock(const ClipEntryState& state, float time) {
    const float clock = time * state.Speed + state.Offset;
    if (state.LoopCount <= 0) return clock;
    const float end = state.Offset + state.Speed * static_cast<float>(state.LoopCount) * Duration(state);
    return std::clamp(clock, std::min(state.Offset, end), std::max(state.Offset, end));
}

bool CheckRequest(const Dag2Node& node, int32_t onOutput) {
    return RequireIndex(onOutput, Entries(node.node).Count, kOrigin, "OnOutput") && HasStateAndModel(node);
}

sinew_local_pose* SamplePose(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache) {
    if (!CheckRequest(node, onOutput)) return nullptr;
    const ClipEntryState& state = States(node)[onOutput];
    if (!state.Clip.Binding) return nullptr;
    float clock = PoseClock(state, time);
    if (clock < 0) clock += Duration(state);
    return SampleDag2Clip(node, state.Clip, clock, state.ClampedLoop == 0, cache);
}

bool RootMotion(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                float* rotation) {
    if (!CheckRequest(node, onOutput)) return false;
    ZeroMotion(translation, rotation);
    const ClipEntryState& state = States(node)[onOutput];
    const float now = MotionClock(state, time), before = MotionClock(state, time - secondsElapsed);
    const bool backwards = now < before;
    return GetDag2ClipMotion(state.Clip, std::min(now, before), std::max(now, before), backwards, translation,
                             rotation);
}

/// The entries that a parameter name addresses: the indexed one, all for the plain name, and none for another name.
/// False only for an index that names no entry.
bool Addressed(const Dag2Node& node, const char* name, const char* plain, int32_t& first, int32_t& last) {
    int32_t index;
    if (GetDag2ParamIndex(name, index)) {
        if (!RequireIndex(index, Entries(node.node).Count, kOrigin, "Index")) return false;
        first = last = index;
        return true;
    }
    first = 0;
    last = StringsAreEqualLowercaseOrCallback(name, plain) ? Entries(node.node).Count - 1 : -1;
    return true;
}

/// The one entry that an indexed name addresses.
ClipEntryState* Indexed(const Dag2Node& node, const char* name) {
    int32_t index;
    if (!GetDag2ParamIndex(name, index) || !RequireIndex(index, Entries(node.node).Count, kOrigin, "Index")) {
        return nullptr;
    }
    return &States(node)[index];
}

/// Stores the value in every entry that the name addresses. Gives how many those were, or -1 for an index that names
/// no entry.
template <class Value>
int32_t SetEach(const Dag2Node& node, const char* name, const char* plain, Value ClipEntryState::*member, Value value) {
    int32_t first, last;
    if (!Addressed(node, name, plain, first, last)) return -1;
    for (int32_t index = first; index <= last; ++index) States(node)[index].*member = value;
    return last - first + 1;
}

bool SetFloat(const Dag2Node& node, const char* name, float value) {
    if (!HasStateAndModel(node)) return false;
    if (StringBeginsWithLowercase(name, "Speed"))
        return SetEach(node, name, "Speed", &ClipEntryState::Speed, value) > 0;
    if (StringBeginsWithLowercase(name, "Offset")) {
        return SetEach(node, name, "Offset", &ClipEntryState::Offset, value) > 0;
    }
    return false;
}

bool GetFloat(const Dag2Node& node, const char* name, float* value) {
    if (!HasStateAndModel(node)) return false;
    const bool speed = StringBeginsWithLowercase(name, "Speed"), offset = StringBeginsWithLowercase(name, "Offset");
    const bool duration = StringBeginsWithLowercase(name, "Duration");
    if (!speed && !offset && !duration) return false;
    const ClipEntryState* state = Indexed(node, name);
    if (!state || (duration && !state->Clip.Binding)) return false;
    *value = speed ? state->Speed : offset ? state->Offset : Duration(*state);
    return true;
}

/// The names are this node's whether or not they address an entry; only an index past the entries is refused.
bool SetInt(const Dag2Node& node, const char* name, int32_t value) {
    if (!HasStateAndModel(node) || !Require(value >= 0, kOrigin, "Value >= 0")) return false;
    if (StringBeginsWithLowercase(name, "LoopCount")) {
        return SetEach(node, name, "LoopCount", &ClipEntryState::LoopCount, value) >= 0;
    }
    if (StringBeginsWithLowercase(name, "ClampedLoop")) {
        return SetEach(node, name, "ClampedLoop", &ClipEntryState::ClampedLoop, static_cast<int32_t>(value != 0)) >= 0;
    }
    return false;
}

bool GetInt(const Dag2Node& node, const char* name, int32_t* value) {
    if (!HasStateAndModel(node)) return false;
    const bool loopCount = StringBeginsWithLowercase(name, "LoopCount");
    if (!loopCount && !StringBeginsWithLowercase(name, "ClampedLoop")) return false;
    const ClipEntryState* state = Indexed(node, name);
    if (!state) return false;
    *value = loopCount ? state->LoopCount : state->ClampedLoop;
    return true;
}

}  // namespace

const Dag2NodeOperations kPoseAnimSourceOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .Release = Release,
    .Store = Store,
    .SamplePose = SamplePose,
    .RootMotion = RootMotion,
    .SetFloat = SetFloat,
    .GetFloat = GetFloat,
    .SetInt = SetInt,
    .GetInt = GetInt,
};

sinew_dag2_node* CreateDag2PoseAnimSourceNode(sinew_dag2& dag, sinew_memory_arena* arena) {
    auto* entry = static_cast<sinew_dag2_pose_anim_source_edge*>(
        MemoryArenaPush(arena, sizeof(sinew_dag2_pose_anim_source_edge)));
    if (!entry) return nullptr;
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::PoseAnimSource, 0, 1, arena);
    if (!node) return nullptr;
    SetDag2Output(*node, 0, "Output", Dag2ParameterType::Pose);
    *entry = {-1, -1, -1, 0, 0, 1, 0, 0, 0};
    Dag2NodeDataOf<sinew_dag2_pose_anim_source_data>(*node).Edges = {1, entry};
    return node;
}

sinew_dag2_pose_anim_source_data* GetDag2PoseAnimSourceNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_pose_anim_source_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::PoseAnimSource));
}

bool GetDag2PoseAnimSourceTextTrack(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float* duration,
                                    float* speed, float* offset, int32_t* entryCount, Dag2TextTrackEntry* entries) {
    int32_t atNode, atOutput;
    if (!RequireNotNull(duration, kOrigin, "Duration") || !RequireNotNull(speed, kOrigin, "Speed") ||
        !RequireNotNull(offset, kOrigin, "Offset") || !RequireNotNull(entryCount, kOrigin, "EntryCount") ||
        !ResolveDag2PoseOutput(instance, nodeIndex, onOutput, atNode, atOutput)) {
        return false;
    }
    sinew_dag2_node& record = *instance.SourceDAG->Nodes[atNode];
    const auto* data = GetDag2PoseAnimSourceNodeData(&record);
    if (!data) return false;
    const Dag2Node node = ViewOfDag2Node(instance, atNode);
    if (!HasStateAndModel(node) || !RequireIndex(atOutput, data->Edges.Count, kOrigin, "OnOutput") ||
        !Require(record.ExternalOutputEdgeCount == data->Edges.Count, kOrigin,
                 "Node.ExternalOutputEdgeCount == NodeData.EdgeCount")) {
        return false;
    }
    const ClipEntryState& state = States(node)[atOutput];
    if (!state.Clip.Binding) return false;
    *duration = Duration(state);
    *speed = state.Speed;
    *offset = state.Offset;
    *entryCount = 0;

    // The bound track group: the stored index is -1 when the group was found by the model's name.
    const sinew_dag2_pose_anim_source_edge& entry = data->Edges[atOutput];
    const sinew_track_group& group = state.Clip.Binding->TrackGroup();
    if (!entry.EventTrackSpecified || entry.EventTrackIndex < 0 || entry.EventTrackIndex >= group.TextTracks.Count) {
        return true;
    }
    const sinew_text_track& track = group.TextTracks[entry.EventTrackIndex];
    *entryCount = track.Entries.Count;
    for (int32_t index = 0; entries && index < track.Entries.Count; ++index) {
        entries[index] = {track.Entries[index].TimeStamp, track.Entries[index].Text};
    }
    return true;
}

}  // namespace sinew
