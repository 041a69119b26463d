#pragma once

/// The built-in node types: making them, recognising them, and what each offers beyond the instance's requests. Each
/// creation appends one node to the graph, taken whole from the arena, with its inputs unconnected; null when the
/// arena fails. Each recognising function gives the node's data when it is of that type, and null otherwise.

#include "sinew/graph/dag2/dag2.h"
#include "sinew/graph/dag2/node_data.h"

namespace sinew {

struct sinew_dag2_instance;
struct sinew_local_pose;
struct sinew_pose_cache;
struct sinew_skeleton;
struct sinew_track_mask;

/// Mixes "From" toward "To" by "Param" (0.5 unconnected), per bone by "Mask" when connected.
sinew_dag2_node* CreateDag2BlendNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Passes one of its two pose inputs on, by the integer parameter "Current".
sinew_dag2_node* CreateDag2SelectionNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Scale × input + Offset.
sinew_dag2_node* CreateDag2ScaleOffsetNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Plays its clips one after another, repeating.
sinew_dag2_node* CreateDag2SequenceNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Each output plays one clip.
sinew_dag2_node* CreateDag2PoseAnimSourceNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Values that the application sets, one for each of the outputs, within their ranges.
sinew_dag2_node* CreateDag2ScalarSourceNode(sinew_dag2& dag, sinew_memory_arena* arena, int32_t outputCount);
/// Computed by the application, or its "DefPose in" where it computes nothing.
sinew_dag2_node* CreateDag2CallbackNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Evaluates each of its channels at a scaled, offset and perhaps held time.
sinew_dag2_node* CreateDag2TimeShiftNode(sinew_dag2& dag, int32_t channelCount, sinew_memory_arena* arena);
/// A weight for each bone of the source skeleton: the default, and another for one bone and those below it.
sinew_dag2_node* CreateDag2TrackmaskNode(sinew_dag2& dag, sinew_memory_arena* arena);
/// Groups subnodes behind its own inputs and outputs. External output i hands on internal input inputCount + i, and
/// internal output outputCount + j hands on external input j. Every edge begins as a float: retype those for poses.
sinew_dag2_node* CreateDag2SubgraphNode(sinew_dag2& dag, int32_t inputCount, int32_t outputCount,
                                        sinew_memory_arena* arena);

sinew_dag2_blend_data* GetDag2BlendNodeData(const sinew_dag2_node* node);
sinew_dag2_selection_data* GetDag2SelectionNodeData(const sinew_dag2_node* node);
sinew_dag2_scale_offset_data* GetDag2ScaleOffsetNodeData(const sinew_dag2_node* node);
sinew_dag2_sequence_data* GetDag2SequenceNodeData(const sinew_dag2_node* node);
sinew_dag2_pose_anim_source_data* GetDag2PoseAnimSourceNodeData(const sinew_dag2_node* node);
sinew_dag2_scalar_source_data* GetDag2ScalarSourceNodeData(const sinew_dag2_node* node);
sinew_dag2_callback_data* GetDag2CallbackNodeData(const sinew_dag2_node* node);
sinew_dag2_time_shift_data* GetDag2TimeShiftNodeData(const sinew_dag2_node* node);
sinew_dag2_trackmask_data* GetDag2TrackmaskNodeData(const sinew_dag2_node* node);
sinew_dag2_subgraph_data* GetDag2SubgraphNodeData(const sinew_dag2_node* node);

/// Moves each bone of the skeleton toward From2 by weight × its mask weight; bones the mask leaves out keep theirs.
/// Logs and changes nothing for a weight outside [0, 1] or a pose or mask with fewer bones than the skeleton.
void BlendLocalPosesMasked(const sinew_skeleton& skeleton, sinew_local_pose& into, const sinew_local_pose& from2,
                           float weight, const sinew_track_mask& mask);

/// What the application computes for a callback node. Any operation may be null, and the node then passes on what its
/// input of the same index gives.
struct Dag2CallbackTable {
    sinew_local_pose* (*SamplePose)(const sinew_dag2_node& node, sinew_dag2_instance& instance, int32_t onOutput,
                                    float time, sinew_pose_cache* cache, void* userData);
    float (*SampleScalar)(const sinew_dag2_node& node, sinew_dag2_instance& instance, int32_t onOutput, float time,
                          void* userData);
    bool (*GetRootMotion)(const sinew_dag2_node& node, sinew_dag2_instance& instance, int32_t onOutput,
                          float secondsElapsed, float time, float* resultTranslation, float* resultRotation,
                          void* userData);
};

/// The table must outlive the instance.
bool SetDag2CallbackNodeCallbacks(sinew_dag2_instance& instance, const sinew_dag2_node* node,
                                  const Dag2CallbackTable* table, void* userData);
/// The node that supplies an output's root motion: the callback node itself when its table computes it, else the
/// node its input reads (null when unconnected).
const sinew_dag2_node* FindDag2CallbackRootMotionSource(sinew_dag2_instance& instance, const sinew_dag2_node* node,
                                                        int32_t onOutput, int32_t& outputIndex);

struct Dag2TextTrackEntry {
    float TimeStamp;
    const char* Text;
};

/// The clip that a pose output plays, with its event track when the entry names one: the entry count, and the entries
/// themselves when an array is given (it must hold that many).
bool GetDag2PoseAnimSourceTextTrack(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float* duration,
                                    float* speed, float* offset, int32_t* entryCount, Dag2TextTrackEntry* entries);

bool AddDag2Subnode(sinew_dag2& dag, sinew_dag2_node* subgraph, sinew_dag2_node* subnode, sinew_memory_arena* arena);
/// Disconnects the subnode from its neighbours and drops it from the list; false when it is not listed. It keeps its
/// parent index, so that it can be given back.
bool RemoveDag2Subnode(sinew_dag2& dag, sinew_dag2_node* subgraph, sinew_dag2_node* subnode, sinew_memory_arena* arena);

/// Walks the subnodes of a subgraph node in order.
struct Dag2SubnodeIterator {
    const sinew_dag2* dag;
    const sinew_dag2_subgraph_data* data;
    int32_t position;
};
/// Null when there are none.
const Dag2SubnodeIterator* FirstDag2Subnode(const sinew_dag2& dag, const sinew_dag2_node* subgraph,
                                            Dag2SubnodeIterator& storage);
const Dag2SubnodeIterator* NextDag2Subnode(Dag2SubnodeIterator* iterator);
int32_t GetDag2SubnodeIndex(const Dag2SubnodeIterator* iterator);
sinew_dag2_node* GetDag2Subnode(const Dag2SubnodeIterator* iterator);

}  // namespace sinew
