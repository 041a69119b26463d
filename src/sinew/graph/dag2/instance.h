#pragma once

/// An instance binds a graph to a source model, for whose skeleton the animations are sampled, and a target model,
/// which receives the result; it owns the state of every node (parameters, animation bindings, built masks). A caller
/// asks one output of one node for a pose, a float, a mask or root motion at a time it gives, and each node pulls
/// what it needs from the nodes its inputs name: nothing is kept between requests. The graph and both models must
/// outlive the instance. A graph whose evaluation could loop is refused. A failed request logs and gives its empty
/// result: a null pose, 0, a null mask or false. One thread at a time uses an instance and the cache it is given.

#include <cstdint>

#include "sinew/graph/dag2/dag2.h"

namespace sinew {

struct Retargeter;
struct sinew_local_pose;
struct sinew_model;
struct sinew_pose_cache;
struct sinew_track_mask;

struct sinew_dag2_instance {
    sinew_dag2* SourceDAG;
    const sinew_model* SourceModel;
    const sinew_model* TargetModel;
    sinew::Retargeter* Retargeter;  // Null when the two models are the same.
    int32_t NodeCount;
    int32_t* StateOffsets;  // Into InstanceData for each node; -1 for a node outside the root's tree.
    int32_t InstanceDataSize;
    uint8_t* InstanceData;  // 16-byte aligned, never null.
};

sinew_dag2_instance* InstantiateDag2(sinew_dag2* dag, const sinew_model* sourceModel, const sinew_model* targetModel);
void FreeDag2Instance(sinew_dag2_instance* instance);
sinew_dag2* GetDag2InstanceSourceDag(const sinew_dag2_instance* instance);
const sinew_model* GetDag2InstanceTargetModel(const sinew_dag2_instance* instance);

/// The pose that the root's output gives, retargeted to the target model. It is already back in the cache: it stays
/// readable until the next pose is taken from it.
sinew_local_pose* SampleDag2RootPose(sinew_dag2_instance& instance, int32_t onOutput, float time,
                                     sinew_pose_cache* cache);
/// The source model's rest pose when the node gives none. The caller releases the pose to the cache.
sinew_local_pose* SampleDag2NodePose(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float time,
                                     sinew_pose_cache* cache);
float SampleDag2RootScalar(sinew_dag2_instance& instance, int32_t onOutput, float time);
float SampleDag2NodeScalar(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float time);
/// The mask lives as long as the instance.
const sinew_track_mask* SampleDag2NodeTrackmask(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput,
                                                float time);
const sinew_track_mask* SampleDag2RootTrackmask(sinew_dag2_instance& instance, int32_t onOutput, float time);

/// The root bone's motion over the seconds up to the time.
bool GetDag2NodeRootMotion(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float secondsElapsed,
                           float time, float* resultTranslation, float* resultRotation);
bool UpdateModelMatrixFromDag2(sinew_dag2_instance& instance, int32_t onOutput, float secondsElapsed, float time,
                               const float* modelMatrix4x4, float* destMatrix4x4);

/// The node whose pose matters most to the output, and its output index.
const sinew_dag2_node* FindDag2DominantSource(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput,
                                              float time, int32_t& outputIndex);
const sinew_dag2_node* FindDag2RootDominantSource(sinew_dag2_instance& instance, int32_t onOutput, float time,
                                                  int32_t& outputIndex);

/// False when the node's type has no parameter of that name and kind.
bool SetDag2NodeParamFloat(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, float value);
bool GetDag2NodeParamFloat(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, float* value);
bool SetDag2NodeParamInt(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, int32_t value);
bool GetDag2NodeParamInt(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, int32_t* value);

/// The bytes of state that the node's tree needs in an instance for that source model; 0 for a tree that holds itself.
int32_t ComputeDag2InstanceDataSize(const sinew_dag2& dag, int32_t nodeIndex, const sinew_model* sourceModel);

/// The state operations of one node and, through subgraphs, of those below it. A missing node counts as success.
bool InitDag2NodeInstance(sinew_dag2_instance& instance, int32_t nodeIndex);
bool ReleaseDag2NodeInstance(sinew_dag2_instance& instance, int32_t nodeIndex);
/// Copies the instance's current parameters back into the node data.
bool StoreDag2NodeInstance(sinew_dag2_instance& instance, int32_t nodeIndex);

}  // namespace sinew
