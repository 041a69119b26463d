#include <algorithm>

#include "sinew/core/fixed_allocator.h"
#include "sinew/core/log.h"
#include "sinew/core/memory.h"
#include "sinew/graph/dag/blend_dag.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;
constexpr float kDefaultFillThreshold = 0.2f;

constinit FixedAllocator nodePool{sizeof(sinew_dag_node)};

bool RequireType(const sinew_dag_node& node, sinew_dag_node_type type) {
    static constexpr const char* kTexts[] = {
        "Node->Type == DagNodeType_Leaf_AnimationBlend", "Node->Type == DagNodeType_Leaf_LocalPose",
        "Node->Type == DagNodeType_Leaf_Callback",       "",
        "Node->Type == DagNodeType_Node_Crossfade",      "Node->Type == DagNodeType_Node_WeightedBlend",
    };
    return Require(node.Type == type, kOrigin, kTexts[type]);
}

bool RequireInner(const sinew_dag_node& node) {
    return Require(!IsBlendDagLeafType(node), kOrigin, "!IsBlendDagLeafType ( Node )");
}

bool RequireParentless(const sinew_dag_node* child) {
    return Require(child != nullptr, kOrigin, "Child != NULL") &&
           Require(child->ParentNode == nullptr, kOrigin, "Child->ParentNode == NULL");
}

sinew_dag_node* NewNode(sinew_dag_node_type type) {
    auto* node = static_cast<sinew_dag_node*>(AllocateFixed(nodePool));
    if (!node) return nullptr;
    *node = {};
    node->Weight = 1;
    node->Type = type;
    return node;
}

/// Stores the new children as they are and gives them their parent: the entries have been checked.
bool ReplaceChildren(sinew_dag_node& node, int32_t count, sinew_dag_node* const* children) {
    sinew_dag_node** array = nullptr;
    if (count > 0) {
        array = AllocateArray<sinew_dag_node*>(static_cast<size_t>(count));
        if (!array) return false;
        std::copy(children, children + count, array);
    }
    ClearBlendDagNodeChildren(node);
    node.Children = array;
    node.NumChildNodes = count;
    for (int32_t i = 0; i < count; ++i) array[i]->ParentNode = &node;
    return true;
}

void ReplaceMask(sinew_track_mask*& mask, bool& owns, sinew_track_mask* newMask, bool ownsNew) {
    if (owns && mask != newMask) FreeTrackMask(mask);
    mask = newMask;
    owns = ownsNew;
}

}  // namespace

sinew_dag_node* CreateBlendDagNodeAnimationBlend(sinew_model_instance* instance, bool ownsInstance) {
    if (!Require(instance != nullptr, kOrigin, "ModelInstance != NULL")) return nullptr;
    sinew_dag_node* node = NewNode(DagNodeType_Leaf_AnimationBlend);
    if (node) node->AnimationBlend = {instance, kDefaultFillThreshold, ownsInstance};
    return node;
}

sinew_dag_node* CreateBlendDagNodeLocalPose(sinew_local_pose* pose, bool ownsPose) {
    if (!Require(pose != nullptr, kOrigin, "LocalPose != NULL")) return nullptr;
    sinew_dag_node* node = NewNode(DagNodeType_Leaf_LocalPose);
    if (node) node->LocalPose = {pose, ownsPose};
    return node;
}

sinew_dag_node* CreateBlendDagNodeCallback(DagSampleCallback sample, DagSetClockCallback setClock,
                                           DagMotionVectorsCallback motionVectors, void* userData) {
    if (!Require(sample != nullptr, kOrigin, "SampleCallback != NULL")) return nullptr;
    sinew_dag_node* node = NewNode(DagNodeType_Leaf_Callback);
    if (node) node->Callback = {sample, setClock, motionVectors, userData};
    return node;
}

sinew_dag_node* CreateBlendDagNodeCrossfade(sinew_dag_node* first, sinew_dag_node* second, float weightAll,
                                            float weightNone, sinew_track_mask* mask, bool ownsMask) {
    sinew_dag_node* node = NewNode(DagNodeType_Node_Crossfade);
    if (!node) return nullptr;
    node->Crossfade = {weightNone, weightAll, mask, ownsMask};
    if (first && second) {
        sinew_dag_node* const children[2] = {first, second};
        SetBlendDagNodeChildren(*node, 2, children);
    } else if (first || second) {
        sinew_dag_node* const child = first ? first : second;
        SetBlendDagNodeChildren(*node, 1, &child);
    }
    return node;
}

sinew_dag_node* CreateBlendDagNodeWeightedBlend(const sinew_skeleton* referenceSkeleton, float fillThreshold,
                                                QuaternionMode mode) {
    if (!Require(referenceSkeleton != nullptr, kOrigin, "ReferenceSkeleton != NULL")) return nullptr;
    sinew_dag_node* node = NewNode(DagNodeType_Node_WeightedBlend);
    if (node) node->WeightedBlend = {referenceSkeleton, mode, fillThreshold};
    return node;
}

sinew_dag_node* CreateBlendDagNodeWeightedBlendChildren(const sinew_skeleton* referenceSkeleton, float fillThreshold,
                                                        QuaternionMode mode, int32_t childCount,
                                                        sinew_dag_node* const* children) {
    if (!RequireNotNull(children, kOrigin, "ArrayOfChildren")) return nullptr;
    sinew_dag_node* node = CreateBlendDagNodeWeightedBlend(referenceSkeleton, fillThreshold, mode);
    if (node) SetBlendDagNodeChildren(*node, childCount, children);
    return node;
}

void FreeBlendDagNode(sinew_dag_node* node) {
    if (!node) return;
    switch (node->Type) {
    case DagNodeType_Leaf_AnimationBlend:
        if (node->AnimationBlend.OwnsModelInstance) FreeModelInstance(node->AnimationBlend.ModelInstance);
        break;
    case DagNodeType_Leaf_LocalPose:
        if (node->LocalPose.OwnsLocalPose) FreeLocalPose(node->LocalPose.LocalPose);
        break;
    case DagNodeType_Node_Crossfade:
        if (node->Crossfade.OwnsMask) FreeTrackMask(node->Crossfade.Mask);
        break;
    default: break;
    }
    if (node->OwnsTrackMask) FreeTrackMask(node->TrackMask);
    if (!IsBlendDagLeafType(*node)) ClearBlendDagNodeChildren(*node);
    if (node->ParentNode) RemoveBlendDagNodeChild(*node->ParentNode, node);
    node->Type = DagNodeType_Freed;
    DeallocateFixed(nodePool, node);
}

void FreeBlendDagNodeAndChildren(sinew_dag_node* node) {
    if (!node) return;
    if (!IsBlendDagLeafType(*node)) {
        const Vector<sinew_dag_node*> children(node->Children, node->Children + node->NumChildNodes);
        ClearBlendDagNodeChildren(*node);
        for (sinew_dag_node* child : children) FreeBlendDagNode(child);
    }
    FreeBlendDagNode(node);
}

sinew_dag_node_type GetBlendDagNodeType(const sinew_dag_node& node) {
    return node.Type;
}

sinew_dag_node* GetBlendDagNodeParent(const sinew_dag_node& node) {
    return node.ParentNode;
}

float GetBlendDagNodeWeight(const sinew_dag_node& node) {
    return node.Weight;
}

void SetBlendDagNodeWeight(sinew_dag_node& node, float weight) {
    node.Weight = weight;
}

sinew_track_mask* GetBlendDagNodeTrackMask(const sinew_dag_node& node) {
    return node.TrackMask;
}

void SetBlendDagNodeTrackMask(sinew_dag_node& node, sinew_track_mask* mask, bool ownsMask) {
    ReplaceMask(node.TrackMask, node.OwnsTrackMask, mask, ownsMask);
}

sinew_model_instance* GetBlendDagNodeModelInstance(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Leaf_AnimationBlend) ? node.AnimationBlend.ModelInstance : nullptr;
}

void SetBlendDagNodeModelInstance(sinew_dag_node& node, sinew_model_instance* instance, bool ownsInstance) {
    if (!RequireType(node, DagNodeType_Leaf_AnimationBlend)) return;
    auto& leaf = node.AnimationBlend;
    if (leaf.OwnsModelInstance && leaf.ModelInstance != instance) FreeModelInstance(leaf.ModelInstance);
    leaf.ModelInstance = instance;
    leaf.OwnsModelInstance = ownsInstance;
}

float GetBlendDagNodeAnimationBlendFillThreshold(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Leaf_AnimationBlend) ? node.AnimationBlend.FillThreshold : 0;
}

void SetBlendDagNodeAnimationBlendFillThreshold(sinew_dag_node& node, float threshold) {
    if (RequireType(node, DagNodeType_Leaf_AnimationBlend)) node.AnimationBlend.FillThreshold = threshold;
}

sinew_local_pose* GetBlendDagNodeLocalPose(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Leaf_LocalPose) ? node.LocalPose.LocalPose : nullptr;
}

void SetBlendDagNodeLocalPose(sinew_dag_node& node, sinew_local_pose* pose, bool ownsPose) {
    if (!RequireType(node, DagNodeType_Leaf_LocalPose)) return;
    auto& leaf = node.LocalPose;
    if (leaf.OwnsLocalPose && leaf.LocalPose != pose) FreeLocalPose(leaf.LocalPose);
    leaf.LocalPose = pose;
    leaf.OwnsLocalPose = ownsPose;
}

void* GetBlendDagNodeCallbackUserData(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Leaf_Callback) ? node.Callback.UserData : nullptr;
}

void SetBlendDagNodeCallbacks(sinew_dag_node& node, DagSampleCallback sample, DagSetClockCallback setClock,
                              DagMotionVectorsCallback motionVectors, void* userData) {
    if (RequireType(node, DagNodeType_Leaf_Callback)) node.Callback = {sample, setClock, motionVectors, userData};
}

void GetBlendDagNodeCrossfadeWeights(const sinew_dag_node& node, float* weightNone, float* weightAll) {
    if (!RequireType(node, DagNodeType_Node_Crossfade) ||
        !Require(weightNone || weightAll, kOrigin, "WeightNone != 0 || WeightAll != 0")) {
        return;
    }
    if (weightNone) *weightNone = node.Crossfade.WeightNone;
    if (weightAll) *weightAll = node.Crossfade.WeightAll;
}

void SetBlendDagNodeCrossfadeWeights(sinew_dag_node& node, float weightNone, float weightAll) {
    if (!RequireType(node, DagNodeType_Node_Crossfade)) return;
    node.Crossfade.WeightNone = weightNone;
    node.Crossfade.WeightAll = weightAll;
}

sinew_track_mask* GetBlendDagNodeCrossfadeTrackMask(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Node_Crossfade) ? node.Crossfade.Mask : nullptr;
}

void SetBlendDagNodeCrossfadeTrackMask(sinew_dag_node& node, sinew_track_mask* mask, bool ownsMask) {
    if (RequireType(node, DagNodeType_Node_Crossfade)) {
        ReplaceMask(node.Crossfade.Mask, node.Crossfade.OwnsMask, mask, ownsMask);
    }
}

const sinew_skeleton* GetBlendDagNodeWeightedBlendSkeleton(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Node_WeightedBlend) ? node.WeightedBlend.ReferenceSkeleton : nullptr;
}

void SetBlendDagNodeWeightedBlendSkeleton(sinew_dag_node& node, const sinew_skeleton* skeleton) {
    if (RequireType(node, DagNodeType_Node_WeightedBlend)) node.WeightedBlend.ReferenceSkeleton = skeleton;
}

float GetBlendDagNodeWeightedBlendFillThreshold(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Node_WeightedBlend) ? node.WeightedBlend.FillThreshold : 0;
}

void SetBlendDagNodeWeightedBlendFillThreshold(sinew_dag_node& node, float threshold) {
    if (RequireType(node, DagNodeType_Node_WeightedBlend)) node.WeightedBlend.FillThreshold = threshold;
}

QuaternionMode GetBlendDagNodeWeightedBlendQuaternionMode(const sinew_dag_node& node) {
    return RequireType(node, DagNodeType_Node_WeightedBlend) ? node.WeightedBlend.Mode : QuaternionMode::Direct;
}

void SetBlendDagNodeWeightedBlendQuaternionMode(sinew_dag_node& node, QuaternionMode mode) {
    if (RequireType(node, DagNodeType_Node_WeightedBlend)) node.WeightedBlend.Mode = mode;
}

int32_t GetBlendDagNodeChildrenCount(const sinew_dag_node& node) {
    return RequireInner(node) ? node.NumChildNodes : -1;
}

sinew_dag_node* GetBlendDagNodeChild(const sinew_dag_node& node, int32_t index) {
    if (!RequireInner(node) ||
        !Require(index >= 0 && index < node.NumChildNodes, kOrigin, "ChildNumber < Node->NumChildNodes")) {
        return nullptr;
    }
    return node.Children[index];
}

void GetBlendDagNodeChildren(const sinew_dag_node& node, int32_t arraySize, sinew_dag_node** array) {
    if (!RequireInner(node) || !RequireNotNull(array, kOrigin, "ArrayOfChildren")) return;
    if (node.NumChildNodes > arraySize) {
        LogWarning(kOrigin, "GetBlendDagNodeChildren: Array not large enough to hold all children");
    }
    std::copy_n(node.Children, std::clamp(node.NumChildNodes, 0, arraySize), array);
}

void ClearBlendDagNodeChildren(sinew_dag_node& node) {
    if (!RequireInner(node)) return;
    for (int32_t i = 0; i < node.NumChildNodes; ++i) node.Children[i]->ParentNode = nullptr;
    FreeMemoryBlock(node.Children);
    node.Children = nullptr;
    node.NumChildNodes = 0;
}

void SetBlendDagNodeChildren(sinew_dag_node& node, int32_t childCount, sinew_dag_node* const* children) {
    if (!RequireInner(node) || !Require(children != nullptr, kOrigin, "ArrayOfChildren != NULL") ||
        !Require(childCount >= 0, kOrigin, "NumChildren >= 0")) {
        return;
    }
    // The old children may be given again, so they let go of this node first. A child can have one parent only, so
    // an entry that is null, has another parent or stands twice is left out.
    for (int32_t i = 0; i < node.NumChildNodes; ++i) node.Children[i]->ParentNode = nullptr;
    Vector<sinew_dag_node*> kept;
    kept.reserve(static_cast<size_t>(childCount));
    for (int32_t i = 0; i < childCount; ++i) {
        sinew_dag_node* child = children[i];
        if (!child || child->ParentNode || std::find(kept.begin(), kept.end(), child) != kept.end()) {
            LogError(kOrigin, "SetBlendDagNodeChildren: Child %i is invalid", i);
            continue;
        }
        kept.push_back(child);
    }
    if (!ReplaceChildren(node, static_cast<int32_t>(kept.size()), kept.data())) {
        for (int32_t i = 0; i < node.NumChildNodes; ++i) node.Children[i]->ParentNode = &node;
    }
}

void SetBlendDagNodeChild(sinew_dag_node& node, int32_t index, sinew_dag_node* child) {
    if (!RequireInner(node) ||
        !Require(index >= 0 && index < node.NumChildNodes, kOrigin, "ChildNumber < Node->NumChildNodes") ||
        !RequireParentless(child)) {
        return;
    }
    node.Children[index]->ParentNode = nullptr;
    node.Children[index] = child;
    child->ParentNode = &node;
}

void AddBlendDagNodeChild(sinew_dag_node& node, sinew_dag_node* child) {
    if (!RequireInner(node) || !RequireParentless(child)) return;
    Vector<sinew_dag_node*> children(node.Children, node.Children + node.NumChildNodes);
    children.push_back(child);
    ReplaceChildren(node, static_cast<int32_t>(children.size()), children.data());
}

void RemoveBlendDagNodeChild(sinew_dag_node& node, sinew_dag_node* child) {
    if (!RequireInner(node) || !Require(child != nullptr, kOrigin, "Child != NULL") ||
        !Require(child->ParentNode == &node, kOrigin, "Child->ParentNode == Node")) {
        return;
    }
    Vector<sinew_dag_node*> children(node.Children, node.Children + node.NumChildNodes);
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) {
        LogError(kOrigin, "RemoveBlendDagNodeChild couldn't find the specified child");
        return;
    }
    children.erase(found);
    if (ReplaceChildren(node, static_cast<int32_t>(children.size()), children.data())) child->ParentNode = nullptr;
}

}  // namespace sinew
