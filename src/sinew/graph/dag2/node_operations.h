#pragma once

/// What each node type supplies to the instance: its state and the requests it answers. An absent entry means that
/// the type takes no part, and the instance's default applies. Requests reach a type after the instance has checked
/// the node, the output index and the output's parameter type, and followed forwards.

#include "sinew/graph/dag2/instance.h"
#include "sinew/graph/dag2/node_registry.h"

namespace sinew {

/// One node as one instance sees it.
struct Dag2Node {
    sinew_dag2_instance& instance;
    int32_t index;
    sinew_dag2_node& node;
    void* state;  // Null when the node has no state in this instance.

    template <class T>
    T& NodeData() const {
        return Dag2NodeDataOf<T>(node);
    }
};

struct Dag2NodeOperations {
    /// Bytes of state; a multiple of 16 is kept between nodes.
    size_t (*StateSize)(const sinew_dag2_node& node, const sinew_model* sourceModel);
    bool (*Init)(const Dag2Node& node);
    bool (*Release)(const Dag2Node& node);
    bool (*Store)(const Dag2Node& node);
    sinew_local_pose* (*SamplePose)(const Dag2Node& node, int32_t onOutput, float time, sinew_pose_cache* cache);
    float (*SampleScalar)(const Dag2Node& node, int32_t onOutput, float time);
    const sinew_track_mask* (*SampleTrackmask)(const Dag2Node& node, int32_t onOutput, float time);
    bool (*RootMotion)(const Dag2Node& node, int32_t onOutput, float secondsElapsed, float time, float* translation,
                       float* rotation);
    const sinew_dag2_node* (*DominantSource)(const Dag2Node& node, int32_t onOutput, float time, int32_t& outputIndex);
    bool (*SetFloat)(const Dag2Node& node, const char* name, float value);
    bool (*GetFloat)(const Dag2Node& node, const char* name, float* value);
    bool (*SetInt)(const Dag2Node& node, const char* name, int32_t value);
    bool (*GetInt)(const Dag2Node& node, const char* name, int32_t* value);
};

extern const Dag2NodeOperations kBlendOperations;
extern const Dag2NodeOperations kSelectionOperations;
extern const Dag2NodeOperations kScaleOffsetOperations;
extern const Dag2NodeOperations kScalarSourceOperations;
extern const Dag2NodeOperations kPoseAnimSourceOperations;
extern const Dag2NodeOperations kSequenceOperations;
extern const Dag2NodeOperations kTimeShiftOperations;
extern const Dag2NodeOperations kTrackmaskOperations;
extern const Dag2NodeOperations kCallbackOperations;
extern const Dag2NodeOperations kSubgraphOperations;

/// The node as the instance sees it; the index must name a node.
Dag2Node ViewOfDag2Node(sinew_dag2_instance& instance, int32_t index);

/// Follows forwards from a pose output, as every request does; false when a check fails or the walk ends at an
/// unconnected input.
bool ResolveDag2PoseOutput(const sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, int32_t& atNode,
                           int32_t& atOutput);

/// Null for a node of no built-in type.
const Dag2NodeOperations* GetDag2NodeOperations(const sinew_dag2_node& node);

/// The node and output that an input reads; false when it is unconnected.
inline bool GetDag2InputSource(const sinew_dag2_node& node, int32_t input, int32_t& sourceNode, int32_t& sourceOutput) {
    if (input < 0 || input >= node.InputEdges.Count) return false;
    sourceNode = node.InputEdges[input].InputNodeIndex;
    sourceOutput = node.InputEdges[input].ConnectedOutput;
    return IsValidNodeIndex(sourceNode);
}

/// Whether an input is connected; Dag2Node helpers below give an input's value, or the empty one when it is not.
bool IsDag2InputConnected(const Dag2Node& node, int32_t input);
sinew_local_pose* SampleDag2InputPose(const Dag2Node& node, int32_t input, float time, sinew_pose_cache* cache);
float SampleDag2InputScalar(const Dag2Node& node, int32_t input, float time);
const sinew_track_mask* SampleDag2InputTrackmask(const Dag2Node& node, int32_t input, float time);
bool GetDag2InputRootMotion(const Dag2Node& node, int32_t input, float secondsElapsed, float time, float* translation,
                            float* rotation);
const sinew_dag2_node* FindDag2InputDominantSource(const Dag2Node& node, int32_t input, float time,
                                                   int32_t& outputIndex);

/// The "_" and decimal index that may end a parameter name; false when there is none.
bool GetDag2ParamIndex(const char* name, int32_t& index);

inline void ZeroMotion(float* translation, float* rotation) {
    for (int32_t axis = 0; axis < 3; ++axis) translation[axis] = rotation[axis] = 0;
}

}  // namespace sinew
