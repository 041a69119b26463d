#include <algorithm>

#include "sinew/core/log.h"
#include "sinew/graph/dag/blend_dag.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;

/// Null, or the reason that the node alone is not sound.
const char* FindFault(const sinew_dag_node& node) {
    switch (node.Type) {
    case DagNodeType_Leaf_AnimationBlend:
        if (!node.AnimationBlend.ModelInstance) return "AnimationBlend node has a NULL ModelInstance";
        break;
    case DagNodeType_Leaf_LocalPose:
        if (!node.LocalPose.LocalPose) return "LocalPose node has a NULL LocalPose";
        break;
    case DagNodeType_Leaf_Callback:
        if (!node.Callback.SampleCallback) return "Callback node has a NULL SampleCallback";
        break;
    case DagNodeType_Node_Crossfade:
        if (node.NumChildNodes != 2) return "Crossfade node does not have exactly two children";
        break;
    case DagNodeType_Node_WeightedBlend:
        if (!node.WeightedBlend.ReferenceSkeleton) return "WeightedBlend node has a NULL skeleton";
        break;
    default: return "Unknown node type";
    }
    if (IsBlendDagLeafType(node)) {
        return node.NumChildNodes != 0 || node.Children ? "Leaf type node has children" : nullptr;
    }
    for (int32_t c = 0; c < node.NumChildNodes; ++c) {
        if (!node.Children[c]) return "Node has a NULL child";
        if (node.Children[c]->ParentNode != &node) return "A child node does not point back to its parent";
    }
    return nullptr;
}

bool Report(const sinew_dag_node& node, const char* fault, const char** reason, const sinew_dag_node** failingNode) {
    if (!fault) return true;
    if (reason) *reason = fault;
    if (failingNode) *failingNode = &node;
    return false;
}

struct DuplicateLists {
    const sinew_dag_node* const* Sources;
    sinew_dag_node** Destinations;
    int32_t Count;
    bool OwnsNewInstances;

    void Record(const sinew_dag_node& source, sinew_dag_node* copy) const {
        for (int32_t i = 0; i < Count; ++i) {
            if (Sources[i] == &source) Destinations[i] = copy;
        }
    }
};

sinew_track_mask* CopyOrShare(sinew_track_mask* mask, bool owned) {
    return owned && mask ? CopyTrackMask(*mask) : mask;
}

sinew_dag_node* Duplicate(const sinew_dag_node& source, const DuplicateLists& lists);

sinew_dag_node* DuplicateLeafOrNode(const sinew_dag_node& source, const DuplicateLists& lists) {
    switch (source.Type) {
    case DagNodeType_Leaf_AnimationBlend: {
        const sinew_model_instance* original = source.AnimationBlend.ModelInstance;
        if (!Require(original != nullptr, kOrigin, "ModelInstance != NULL")) return nullptr;
        sinew_model_instance* instance = InstantiateModel(*GetSourceModel(*original));
        sinew_dag_node* copy = CreateBlendDagNodeAnimationBlend(instance, lists.OwnsNewInstances);
        if (!copy) {
            FreeModelInstance(instance);
            return nullptr;
        }
        copy->AnimationBlend.FillThreshold = source.AnimationBlend.FillThreshold;
        return copy;
    }
    case DagNodeType_Leaf_LocalPose: {
        sinew_local_pose* pose = source.LocalPose.LocalPose;
        if (!Require(pose != nullptr, kOrigin, "LocalPose != NULL")) return nullptr;
        if (!source.LocalPose.OwnsLocalPose) return CreateBlendDagNodeLocalPose(pose, false);
        sinew_local_pose* own = NewLocalPose(GetLocalPoseBoneCount(*pose));
        if (!own) return nullptr;
        CopyLocalPose(*pose, *own);
        sinew_dag_node* copy = CreateBlendDagNodeLocalPose(own, true);
        if (!copy) FreeLocalPose(own);
        return copy;
    }
    case DagNodeType_Leaf_Callback: {
        const auto& leaf = source.Callback;
        return CreateBlendDagNodeCallback(leaf.SampleCallback, leaf.SetClock, leaf.MotionVectors, leaf.UserData);
    }
    case DagNodeType_Node_Crossfade: {
        // Only the children that are there: a crossfade may have been made with one or none.
        const auto& fade = source.Crossfade;
        sinew_dag_node* children[2] = {};
        for (int32_t c = 0; c < std::min(source.NumChildNodes, 2); ++c) {
            children[c] = Duplicate(*source.Children[c], lists);
        }
        sinew_dag_node* copy = CreateBlendDagNodeCrossfade(children[0], children[1], fade.WeightAll, fade.WeightNone,
                                                           CopyOrShare(fade.Mask, fade.OwnsMask), fade.OwnsMask);
        if (!copy) {
            FreeBlendDagNodeAndChildren(children[0]);
            FreeBlendDagNodeAndChildren(children[1]);
        }
        return copy;
    }
    case DagNodeType_Node_WeightedBlend: {
        const auto& blend = source.WeightedBlend;
        sinew_dag_node* copy =
            CreateBlendDagNodeWeightedBlend(blend.ReferenceSkeleton, blend.FillThreshold, blend.Mode);
        if (!copy) return nullptr;
        for (int32_t c = 0; c < source.NumChildNodes; ++c) {
            if (sinew_dag_node* child = Duplicate(*source.Children[c], lists)) AddBlendDagNodeChild(*copy, child);
        }
        return copy;
    }
    default: return nullptr;
    }
}

sinew_dag_node* Duplicate(const sinew_dag_node& source, const DuplicateLists& lists) {
    sinew_dag_node* copy = DuplicateLeafOrNode(source, lists);
    if (!copy) return nullptr;
    copy->Weight = source.Weight;
    SetBlendDagNodeTrackMask(*copy, CopyOrShare(source.TrackMask, source.OwnsTrackMask), source.OwnsTrackMask);
    lists.Record(source, copy);
    return copy;
}

}  // namespace

bool IsBlendDagNodeValid(const sinew_dag_node* node, const char** reason, const sinew_dag_node** failingNode) {
    if (!RequireNotNull(node, kOrigin, "Node")) return false;
    return Report(*node, FindFault(*node), reason, failingNode);
}

bool IsBlendDagTreeValid(const sinew_dag_node* node, const char** reason, const sinew_dag_node** failingNode) {
    if (!RequireNotNull(node, kOrigin, "Node")) return false;
    if (!IsBlendDagLeafType(*node)) {
        for (int32_t c = 0; c < node->NumChildNodes; ++c) {
            const sinew_dag_node* child = node->Children[c];
            if (child && !IsBlendDagTreeValid(child, reason, failingNode)) return false;
        }
    }
    return IsBlendDagNodeValid(node, reason, failingNode);
}

int32_t GetBlendDagTreeDepth(const sinew_dag_node* node) {
    if (!RequireNotNull(node, kOrigin, "Node")) return 0;
    int32_t deepest = 0;
    if (!IsBlendDagLeafType(*node)) {
        for (int32_t c = 0; c < node->NumChildNodes; ++c) {
            if (node->Children[c]) deepest = std::max(deepest, GetBlendDagTreeDepth(node->Children[c]));
        }
    }
    return 1 + deepest;
}

sinew_dag_node* DuplicateBlendDagTree(const sinew_dag_node* node, const sinew_dag_node* const* sourceNodes,
                                      sinew_dag_node** destNodes, int32_t nodeCount, bool ownsNewInstances) {
    if (!RequireNotNull(node, kOrigin, "Node")) return nullptr;
    if (nodeCount > 0 && (!RequireNotNull(sourceNodes, kOrigin, "SourceNodeList") ||
                          !RequireNotNull(destNodes, kOrigin, "DestNodeList"))) {
        return nullptr;
    }
    return Duplicate(*node, {sourceNodes, destNodes, std::max(nodeCount, 0), ownsNewInstances});
}

}  // namespace sinew
