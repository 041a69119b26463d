#pragma once

/// What the two clip-playing node types share: binding one clip of one of the graph's sources to the source model,
/// and sampling it or its root motion at a local time of the node's own reckoning.

#include "sinew/graph/dag2/node_operations.h"
#include "sinew/playback/controlled_animation.h"

namespace sinew {

struct sinew_animation;

/// Logs and gives false when the entry names something that is not there. An entry with no source is left unbound.
bool BindDag2Clip(const Dag2Node& node, int32_t sourceIndex, int32_t animationIndex, int32_t trackGroupIndex,
                  ControlledAnimationState& clip);
void ReleaseDag2Clip(ControlledAnimationState& clip);

/// Releases the clip of each entry of a node whose state is an array of entries that hold one.
template <class EntryState>
bool ReleaseDag2Clips(const Dag2Node& node, int32_t entryCount) {
    auto* entries = static_cast<EntryState*>(node.state);
    for (int32_t index = 0; entries && index < entryCount; ++index) ReleaseDag2Clip(entries[index].Clip);
    return true;
}

/// Fills each entry's state from its entry with `first` (the clip left empty) and binds the entry's clip; false as soon
/// as one does not bind.
template <class EntryState, class Entry, class First>
bool InitDag2Clips(const Dag2Node& node, const Array<Entry>& entries, First first) {
    if (entries.Count > 0 && !RequireNotNull(node.state, LogOrigin::BlendDag, "Instance.InstanceData")) return false;
    auto* states = static_cast<EntryState*>(node.state);
    for (int32_t index = 0; index < entries.Count; ++index) {
        const Entry& entry = entries[index];
        states[index] = first(entry);
        if (!BindDag2Clip(node, entry.SourceIndex, entry.AnimationIndex, entry.TrackGroupIndex, states[index].Clip)) {
            return false;
        }
    }
    return true;
}

const sinew_animation& ClipAnimation(const ControlledAnimationState& clip);

/// Needs a bound clip; null when the cache has no pose to give.
sinew_local_pose* SampleDag2Clip(const Dag2Node& node, const ControlledAnimationState& clip, float localClock,
                                 bool wrap, sinew_pose_cache* cache);

/// The motion between two local times, start <= end, into zeroed vectors. An unbound clip, or one without root
/// motion, moves nothing; false when the root has no track to take it from.
bool GetDag2ClipMotion(const ControlledAnimationState& clip, float start, float end, bool backwards, float* translation,
                       float* rotation);

/// The instance's state and source model are there; logged otherwise.
bool HasStateAndModel(const Dag2Node& node);

}  // namespace sinew
