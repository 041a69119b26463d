#include "sinew/graph/dag2/instance.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sinew/core/aggr_allocator.h"
#include "sinew/graph/dag2/node_operations.h"
#include "sinew/graph/dag2/state_layout.h"
#include "sinew/graph/pose_cache.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/binding/retargeter.h"
#include "sinew/playback/control/root_motion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

sinew_pose_cache* CacheOr(sinew_pose_cache* cache) {
    return cache ? cache : GetGlobalPoseCache();
}

Dag2Node ViewOf(sinew_dag2_instance& instance, int32_t index, sinew_dag2_node& node) {
    const bool hasState = index < instance.NodeCount && instance.StateOffsets[index] >= 0;
    return {instance, index, node, hasState ? instance.InstanceData + instance.StateOffsets[index] : nullptr};
}

/// The node and output that finally answer a request, once forwards have been followed.
struct Resolution {
    sinew_dag2_node* node = nullptr;
    int32_t index = -1;
    int32_t output = -1;
    bool unconnected = false;  // A forward to an input that reads nothing.
};

const char* TypeAssertion(Dag2ParameterType type) {
    switch (type) {
    case Dag2ParameterType::Float: return "AtNode->OutputEdges[OnOutput].ParameterType == FloatParameterType";
    case Dag2ParameterType::Pose: return "AtNode->OutputEdges[OnOutput].ParameterType == PoseParameterType";
    case Dag2ParameterType::Trackmask: break;
    }
    return "AtNode->OutputEdges[OnOutput].ParameterType == TrackmaskParameterType";
}

/// A null expected type skips the parameter-type check.
bool Resolve(const sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput,
             const Dag2ParameterType* expected, Resolution& result) {
    const sinew_dag2& dag = *instance.SourceDAG;
    for (;;) {
        if (!Require(IsValidNodeIndex(nodeIndex), kOrigin, "IsValidNodeIndex(NodeIndex)") ||
            !RequireIndex(nodeIndex, dag.Nodes.Count, kOrigin, "NodeIndex")) {
            return false;
        }
        sinew_dag2_node* node = dag.Nodes[nodeIndex];
        if (!RequireNotNull(node, kOrigin, "AtNode") ||
            !RequireIndex(onOutput, node->OutputEdges.Count, kOrigin, "OnOutput")) {
            return false;
        }
        const sinew_dag2_output_edge& output = node->OutputEdges[onOutput];
        if (expected && !Require(output.ParameterType == *expected, kOrigin, TypeAssertion(*expected))) return false;
        if (!output.Forwarded) {
            result = {node, nodeIndex, onOutput, false};
            return true;
        }
        if (!RequireIndex(output.ForwardIndex, node->InputEdges.Count, kOrigin, "ForwardIndex")) return false;
        const sinew_dag2_input_edge& input = node->InputEdges[output.ForwardIndex];
        if (!IsValidNodeIndex(input.InputNodeIndex)) {
            result = {node, nodeIndex, onOutput, true};
            return true;
        }
        nodeIndex = input.InputNodeIndex;
        onOutput = input.ConnectedOutput;
    }
}

bool Resolve(const sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, Dag2ParameterType expected,
             Resolution& result) {
    return Resolve(instance, nodeIndex, onOutput, &expected, result);
}

bool CheckRootRequest(const sinew_dag2_instance& instance, int32_t onOutput) {
    return RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") &&
           Require(IsValidNodeIndex(instance.SourceDAG->RootNodeIndex), kOrigin,
                   "IsValidNodeIndex(Instance.SourceDAG->RootNodeIndex)") &&
           RequireNotNull(instance.TargetModel, kOrigin, "Instance.TargetModel") &&
           RequireNotNull(instance.TargetModel->Skeleton, kOrigin, "Instance.TargetModel->Skeleton") &&
           Require(onOutput >= 0, kOrigin, "OnOutput >= 0");
}

using StateOperation = bool (*)(const Dag2Node&);

/// Applies the operation to the node, or through a subgraph to the nodes of its tree, in order; stops at the first
/// failure. Only a subgraph of the root's tree is walked, since only that tree is known to hold no loop.
bool ForTree(sinew_dag2_instance& instance, int32_t nodeIndex, StateOperation Dag2NodeOperations::*operation) {
    sinew_dag2_node* node = GetDag2Node(*instance.SourceDAG, nodeIndex);
    // A node that was not in the tree when the instance was made has no state in it, even if it is now.
    if (!node || nodeIndex >= instance.NodeCount || instance.StateOffsets[nodeIndex] < 0) return true;
    const Dag2Node view = ViewOf(instance, nodeIndex, *node);
    if (const auto* subgraph =
            static_cast<sinew_dag2_subgraph_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Subgraph))) {
        for (const int32_t subnode : subgraph->SubnodeIndices) {
            if (IsValidNodeIndex(subnode) && !ForTree(instance, subnode, operation)) return false;
        }
        return true;
    }
    const Dag2NodeOperations* operations = GetDag2NodeOperations(*node);
    return !operations || !(operations->*operation) || (operations->*operation)(view);
}

/// Gives the pose back and hands it on while it stays readable: null when the cache, grown past it during the
/// evaluation, frees it on its return.
sinew_local_pose* GiveBack(sinew_pose_cache* cache, sinew_local_pose* pose) {
    const bool freed = IsCachePose(pose) && IsCachedPoseUndersized(cache, pose);
    ReleasePoseToCache(cache, pose);
    return freed ? nullptr : pose;
}

void FreeBlock(sinew_dag2_instance* instance) {
    ReleaseRetargeter(instance->Retargeter);
    FreeMemoryBlock(instance);
}

/// The node of a parameter request, with its type's operations.
const Dag2NodeOperations* ParameterTarget(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name,
                                          const void* value, int32_t& index) {
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") || !RequireNotNull(node, kOrigin, "Node") ||
        !RequireNotNull(name, kOrigin, "ParamName") || !RequireNotNull(value, kOrigin, "Value")) {
        return nullptr;
    }
    index = GetDag2NodeIndex(*instance.SourceDAG, node);
    return index >= 0 ? GetDag2NodeOperations(*node) : nullptr;
}

template <class Value, class Operation>
bool CallParameter(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, Value value,
                   Operation Dag2NodeOperations::*operation) {
    int32_t index;
    const Dag2NodeOperations* operations = ParameterTarget(instance, node, name, &value, index);
    if (!operations || !(operations->*operation)) return false;
    return (operations->*operation)(ViewOf(instance, index, *instance.SourceDAG->Nodes[index]), name, value);
}

}  // namespace

Dag2Node ViewOfDag2Node(sinew_dag2_instance& instance, int32_t index) {
    return ViewOf(instance, index, *instance.SourceDAG->Nodes[index]);
}

bool ResolveDag2PoseOutput(const sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, int32_t& atNode,
                           int32_t& atOutput) {
    Resolution at;
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Resolve(instance, nodeIndex, onOutput, Dag2ParameterType::Pose, at) || at.unconnected) {
        return false;
    }
    atNode = at.index;
    atOutput = at.output;
    return true;
}

const Dag2NodeOperations* GetDag2NodeOperations(const sinew_dag2_node& node) {
    Dag2NodeKind kind;
    if (!GetDag2NodeKind(node, kind)) return nullptr;
    switch (kind) {
    case Dag2NodeKind::Subgraph: return &kSubgraphOperations;
    case Dag2NodeKind::PoseAnimSource: return &kPoseAnimSourceOperations;
    case Dag2NodeKind::Blend: return &kBlendOperations;
    case Dag2NodeKind::ScalarSource: return &kScalarSourceOperations;
    case Dag2NodeKind::ScaleOffset: return &kScaleOffsetOperations;
    case Dag2NodeKind::Sequence: return &kSequenceOperations;
    case Dag2NodeKind::Trackmask: return &kTrackmaskOperations;
    case Dag2NodeKind::Selection: return &kSelectionOperations;
    case Dag2NodeKind::TimeShift: return &kTimeShiftOperations;
    case Dag2NodeKind::Callback: return &kCallbackOperations;
    }
    return nullptr;
}

sinew_dag2_instance* InstantiateDag2(sinew_dag2* dag, const sinew_model* sourceModel, const sinew_model* targetModel) {
    if (!RequireNotNull(dag, kOrigin, "TheDag") ||
        !Require(IsValidNodeIndex(dag->RootNodeIndex), kOrigin, "IsValidNodeIndex(TheDag.RootNodeIndex)") ||
        !RequireNotNull(GetDag2Node(*dag, dag->RootNodeIndex), kOrigin, "RootNode")) {
        return nullptr;
    }
    Dag2StateLayout layout;
    if (!PlanDag2State(*dag, sourceModel, layout)) return nullptr;

    AggrAllocator aggr;
    InitializeAggrAlloc(aggr);
    SetAggrClearToZero(aggr);
    sinew_dag2_instance* instance;
    const auto owner = AggrAllocPtr(aggr, instance);
    AggrAllocOffsetPtr(aggr, owner, &sinew_dag2_instance::StateOffsets, layout.offsets.size());
    SetAggrAlignment(aggr, 16);
    // Never empty, so that a graph whose nodes keep no state still has a block to point at.
    AggrAllocOffsetPtr(aggr, owner, &sinew_dag2_instance::InstanceData, layout.size + 16);
    if (!EndAggrAlloc(aggr)) return nullptr;

    instance->SourceDAG = dag;
    instance->SourceModel = sourceModel;
    instance->TargetModel = targetModel;
    instance->NodeCount = static_cast<int32_t>(layout.offsets.size());
    instance->InstanceDataSize = static_cast<int32_t>(layout.size);
    std::copy(layout.offsets.begin(), layout.offsets.end(), instance->StateOffsets);

    if (!InitDag2NodeInstance(*instance, dag->RootNodeIndex)) {
        FreeDag2Instance(instance);
        return nullptr;
    }
    if (sourceModel != targetModel) {
        instance->Retargeter = AcquireRetargeter(sourceModel, targetModel);
        if (!instance->Retargeter) {
            FreeDag2Instance(instance);
            return nullptr;
        }
    }
    return instance;
}

void FreeDag2Instance(sinew_dag2_instance* instance) {
    if (!instance) return;
    if (!RequireNotNull(instance->SourceDAG, kOrigin, "Instance->SourceDAG") ||
        !Require(IsValidNodeIndex(instance->SourceDAG->RootNodeIndex), kOrigin,
                 "IsValidNodeIndex(Instance->SourceDAG->RootNodeIndex)")) {
        return;
    }
    ReleaseDag2NodeInstance(*instance, instance->SourceDAG->RootNodeIndex);
    FreeBlock(instance);
}

sinew_dag2* GetDag2InstanceSourceDag(const sinew_dag2_instance* instance) {
    return RequireNotNull(instance, kOrigin, "Instance") ? instance->SourceDAG : nullptr;
}

const sinew_model* GetDag2InstanceTargetModel(const sinew_dag2_instance* instance) {
    return RequireNotNull(instance, kOrigin, "Instance") ? instance->TargetModel : nullptr;
}

sinew_local_pose* SampleDag2NodePose(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float time,
                                     sinew_pose_cache* cache) {
    cache = CacheOr(cache);
    Resolution at;
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Resolve(instance, nodeIndex, onOutput, Dag2ParameterType::Pose, at)) {
        return nullptr;
    }
    sinew_local_pose* pose = nullptr;
    if (!at.unconnected) {
        const Dag2NodeOperations* operations = GetDag2NodeOperations(*at.node);
        if (operations && operations->SamplePose) {
            pose = operations->SamplePose(ViewOf(instance, at.index, *at.node), at.output, time, cache);
        }
    }
    if (pose || !RequireNotNull(instance.SourceModel, kOrigin, "Instance.SourceModel")) return pose;
    return GetRestPoseFromCache(cache, instance.SourceModel);
}

sinew_local_pose* SampleDag2RootPose(sinew_dag2_instance& instance, int32_t onOutput, float time,
                                     sinew_pose_cache* cache) {
    cache = CacheOr(cache);
    if (!CheckRootRequest(instance, onOutput)) return nullptr;
    sinew_local_pose* pose = SampleDag2NodePose(instance, instance.SourceDAG->RootNodeIndex, onOutput, time, cache);
    if (!pose) return nullptr;
    if (const Retargeter* retargeter = instance.Retargeter) {
        sinew_local_pose* retargeted = GetPoseFromCache(cache, retargeter->BoneCount);
        if (retargeted && RetargetLocalPose(*pose, *retargeted, 0, retargeter->BoneCount, *retargeter)) {
            ReleasePoseToCache(cache, pose);
            return GiveBack(cache, retargeted);
        }
        ReleasePoseToCache(cache, retargeted);
        // The source pose may be too small for a cache that has grown for the target.
        return GiveBack(cache, pose);
    }
    return GiveBack(cache, pose);
}

float SampleDag2NodeScalar(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float time) {
    Resolution at;
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Resolve(instance, nodeIndex, onOutput, Dag2ParameterType::Float, at) || at.unconnected) {
        return 0;
    }
    const Dag2NodeOperations* operations = GetDag2NodeOperations(*at.node);
    if (!operations || !operations->SampleScalar) return 0;
    return operations->SampleScalar(ViewOf(instance, at.index, *at.node), at.output, time);
}

float SampleDag2RootScalar(sinew_dag2_instance& instance, int32_t onOutput, float time) {
    if (!CheckRootRequest(instance, onOutput)) return 0;
    return SampleDag2NodeScalar(instance, instance.SourceDAG->RootNodeIndex, onOutput, time);
}

const sinew_track_mask* SampleDag2NodeTrackmask(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput,
                                                float time) {
    Resolution at;
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Resolve(instance, nodeIndex, onOutput, Dag2ParameterType::Trackmask, at) || at.unconnected) {
        return nullptr;
    }
    const Dag2NodeOperations* operations = GetDag2NodeOperations(*at.node);
    if (!operations || !operations->SampleTrackmask) return nullptr;
    return operations->SampleTrackmask(ViewOf(instance, at.index, *at.node), at.output, time);
}

const sinew_track_mask* SampleDag2RootTrackmask(sinew_dag2_instance&, int32_t, float) {
    return nullptr;
}

bool GetDag2NodeRootMotion(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput, float secondsElapsed,
                           float time, float* resultTranslation, float* resultRotation) {
    Resolution at;
    if (!RequireNotNull(resultTranslation, kOrigin, "ResultTranslation") ||
        !RequireNotNull(resultRotation, kOrigin, "ResultRotation") ||
        !RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Resolve(instance, nodeIndex, onOutput, Dag2ParameterType::Pose, at) || at.unconnected) {
        return false;
    }
    const Dag2NodeOperations* operations = GetDag2NodeOperations(*at.node);
    if (!operations || !operations->RootMotion) return false;
    return operations->RootMotion(ViewOf(instance, at.index, *at.node), at.output, secondsElapsed, time,
                                  resultTranslation, resultRotation);
}

bool UpdateModelMatrixFromDag2(sinew_dag2_instance& instance, int32_t onOutput, float secondsElapsed, float time,
                               const float* modelMatrix4x4, float* destMatrix4x4) {
    if (!RequireNotNull(modelMatrix4x4, kOrigin, "ModelMatrix4x4") ||
        !RequireNotNull(destMatrix4x4, kOrigin, "DestMatrix4x4") ||
        !RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG")) {
        return false;
    }
    float translation[3], rotation[3];
    if (!GetDag2NodeRootMotion(instance, instance.SourceDAG->RootNodeIndex, onOutput, secondsElapsed, time, translation,
                               rotation)) {
        return false;
    }
    ApplyRootMotionToMatrix(modelMatrix4x4, translation, rotation, destMatrix4x4);
    return true;
}

const sinew_dag2_node* FindDag2DominantSource(sinew_dag2_instance& instance, int32_t nodeIndex, int32_t onOutput,
                                              float time, int32_t& outputIndex) {
    Resolution at;
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Resolve(instance, nodeIndex, onOutput, nullptr, at) || at.unconnected) {
        return nullptr;
    }
    outputIndex = at.output;
    const Dag2NodeOperations* operations = GetDag2NodeOperations(*at.node);
    if (!operations || !operations->DominantSource) return at.node;
    return operations->DominantSource(ViewOf(instance, at.index, *at.node), at.output, time, outputIndex);
}

const sinew_dag2_node* FindDag2RootDominantSource(sinew_dag2_instance& instance, int32_t onOutput, float time,
                                                  int32_t& outputIndex) {
    if (!RequireNotNull(instance.SourceDAG, kOrigin, "Instance.SourceDAG") ||
        !Require(onOutput >= 0, kOrigin, "OnOutput >= 0")) {
        return nullptr;
    }
    return FindDag2DominantSource(instance, instance.SourceDAG->RootNodeIndex, onOutput, time, outputIndex);
}

bool SetDag2NodeParamFloat(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, float value) {
    return CallParameter(instance, node, name, value, &Dag2NodeOperations::SetFloat);
}

bool GetDag2NodeParamFloat(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, float* value) {
    return value ? CallParameter(instance, node, name, value, &Dag2NodeOperations::GetFloat)
                 : RequireNotNull(value, kOrigin, "Value");
}

bool SetDag2NodeParamInt(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, int32_t value) {
    return CallParameter(instance, node, name, value, &Dag2NodeOperations::SetInt);
}

bool GetDag2NodeParamInt(sinew_dag2_instance& instance, const sinew_dag2_node* node, const char* name, int32_t* value) {
    return value ? CallParameter(instance, node, name, value, &Dag2NodeOperations::GetInt)
                 : RequireNotNull(value, kOrigin, "Value");
}

bool InitDag2NodeInstance(sinew_dag2_instance& instance, int32_t nodeIndex) {
    return ForTree(instance, nodeIndex, &Dag2NodeOperations::Init);
}

bool ReleaseDag2NodeInstance(sinew_dag2_instance& instance, int32_t nodeIndex) {
    return ForTree(instance, nodeIndex, &Dag2NodeOperations::Release);
}

bool StoreDag2NodeInstance(sinew_dag2_instance& instance, int32_t nodeIndex) {
    return ForTree(instance, nodeIndex, &Dag2NodeOperations::Store);
}

bool IsDag2InputConnected(const Dag2Node& node, int32_t input) {
    int32_t sourceNode, sourceOutput;
    return GetDag2InputSource(node.node, input, sourceNode, sourceOutput);
}

sinew_local_pose* SampleDag2InputPose(const Dag2Node& node, int32_t input, float time, sinew_pose_cache* cache) {
    int32_t sourceNode, sourceOutput;
    if (!GetDag2InputSource(node.node, input, sourceNode, sourceOutput)) return nullptr;
    return SampleDag2NodePose(node.instance, sourceNode, sourceOutput, time, cache);
}

float SampleDag2InputScalar(const Dag2Node& node, int32_t input, float time) {
    int32_t sourceNode, sourceOutput;
    if (!GetDag2InputSource(node.node, input, sourceNode, sourceOutput)) return 0;
    return SampleDag2NodeScalar(node.instance, sourceNode, sourceOutput, time);
}

const sinew_track_mask* SampleDag2InputTrackmask(const Dag2Node& node, int32_t input, float time) {
    int32_t sourceNode, sourceOutput;
    if (!GetDag2InputSource(node.node, input, sourceNode, sourceOutput)) return nullptr;
    return SampleDag2NodeTrackmask(node.instance, sourceNode, sourceOutput, time);
}

bool GetDag2InputRootMotion(const Dag2Node& node, int32_t input, float secondsElapsed, float time, float* translation,
                            float* rotation) {
    int32_t sourceNode, sourceOutput;
    if (!GetDag2InputSource(node.node, input, sourceNode, sourceOutput)) return false;
    return GetDag2NodeRootMotion(node.instance, sourceNode, sourceOutput, secondsElapsed, time, translation, rotation);
}

const sinew_dag2_node* FindDag2InputDominantSource(const Dag2Node& node, int32_t input, float time,
                                                   int32_t& outputIndex) {
    int32_t sourceNode, sourceOutput;
    if (!GetDag2InputSource(node.node, input, sourceNode, sourceOutput)) return nullptr;
    return FindDag2DominantSource(node.instance, sourceNode, sourceOutput, time, outputIndex);
}

bool GetDag2ParamIndex(const char* name, int32_t& index) {
    const char* underscore = std::strrchr(name, '_');
    if (!underscore || underscore[1] < '0' || underscore[1] > '9') return false;
    index = 0;
    for (const char* digit = underscore + 1; *digit >= '0' && *digit <= '9'; ++digit) {
        if (index > (INT32_MAX - 9) / 10) return false;
        index = index * 10 + (*digit - '0');
    }
    return true;
}

}  // namespace sinew
