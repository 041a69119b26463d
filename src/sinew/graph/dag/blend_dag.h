#pragma once

/// The first-generation blend dag: a tree of nodes that code builds at run time. Leaves make local poses (from the
/// controls playing on a model instance, from a fixed pose, or from the application's callback); inner nodes
/// cross-fade two children or blend any number of them by weight. Sampling a tree gives one local pose, borrowed from
/// a pose cache; a parallel walk gives its root motion.
///
/// Nodes come from a pool and live until freed. A node frees the model instance, pose and masks it was told it owns,
/// and nothing else; its children stay the caller's. A child has one parent: adding one that already has a parent, or
/// null, is reported and refused. Every check reports through the library's log and leaves the tree as it was.

#include <cstdint>

#include "sinew/skeleton/local_pose.h"

namespace sinew {

struct sinew_model_instance;
struct sinew_skeleton;
struct sinew_track_mask;
struct sinew_pose_cache;

enum sinew_dag_node_type : int32_t {
    DagNodeType_Leaf_AnimationBlend = 0,
    DagNodeType_Leaf_LocalPose = 1,
    DagNodeType_Leaf_Callback = 2,
    DagNodeType_Node_Crossfade = 4,
    DagNodeType_Node_WeightedBlend = 5,
    DagNodeType_Freed = 6,  // What a freed record says, so that a stale pointer is caught.
};

/// The pose belongs to the callback and is not released by the tree.
using DagSampleCallback = sinew_local_pose* (*)(void* userData, int32_t boneCount, float allowedError,
                                                const int32_t* sparseBoneArray);
using DagSetClockCallback = void (*)(void* userData, float clock);
using DagMotionVectorsCallback = void (*)(void* userData, float secondsElapsed, float* resultTranslation,
                                          float* resultRotation, bool inverse);

struct sinew_dag_node {
    sinew_dag_node* ParentNode;
    int32_t NumChildNodes;
    sinew_dag_node** Children;    // Null when there are none.
    float Weight;                 // Inside a parent's weighted blend.
    sinew_track_mask* TrackMask;  // Per-bone factors on Weight inside a parent's weighted blend.
    bool OwnsTrackMask;
    sinew_dag_node_type Type;

    struct {
        sinew_model_instance* ModelInstance;
        float FillThreshold;
        bool OwnsModelInstance;
    } AnimationBlend;

    struct {
        sinew_local_pose* LocalPose;
        bool OwnsLocalPose;
    } LocalPose;

    struct {
        DagSampleCallback SampleCallback;
        DagSetClockCallback SetClock;
        DagMotionVectorsCallback MotionVectors;
        void* UserData;
    } Callback;

    struct {
        float WeightNone;  // How far toward the second child where the mask is 0,
        float WeightAll;   // and where it is 1, or everywhere without a mask.
        sinew_track_mask* Mask;
        bool OwnsMask;
    } Crossfade;

    struct {
        const sinew_skeleton* ReferenceSkeleton;
        QuaternionMode Mode;
        float FillThreshold;
    } WeightedBlend;
};

inline bool IsBlendDagLeafType(const sinew_dag_node& node) {
    return node.Type < 3;
}

// Creation. Each gives null, after a report, for a missing argument or when memory runs out.

sinew_dag_node* CreateBlendDagNodeAnimationBlend(sinew_model_instance* instance, bool ownsInstance);
sinew_dag_node* CreateBlendDagNodeLocalPose(sinew_local_pose* pose, bool ownsPose);
sinew_dag_node* CreateBlendDagNodeCallback(DagSampleCallback sample, DagSetClockCallback setClock,
                                           DagMotionVectorsCallback motionVectors, void* userData);
/// Either child may be null; a lone child is the only one.
sinew_dag_node* CreateBlendDagNodeCrossfade(sinew_dag_node* first, sinew_dag_node* second, float weightAll,
                                            float weightNone, sinew_track_mask* mask, bool ownsMask);
sinew_dag_node* CreateBlendDagNodeWeightedBlend(const sinew_skeleton* referenceSkeleton, float fillThreshold,
                                                QuaternionMode mode);
sinew_dag_node* CreateBlendDagNodeWeightedBlendChildren(const sinew_skeleton* referenceSkeleton, float fillThreshold,
                                                        QuaternionMode mode, int32_t childCount,
                                                        sinew_dag_node* const* children);

/// Frees what the node owns and takes it out of its parent; its children lose their parent. Null is ignored.
void FreeBlendDagNode(sinew_dag_node* node);
/// The same for the node and its direct children.
void FreeBlendDagNodeAndChildren(sinew_dag_node* node);

// Any node.

sinew_dag_node_type GetBlendDagNodeType(const sinew_dag_node& node);
sinew_dag_node* GetBlendDagNodeParent(const sinew_dag_node& node);
float GetBlendDagNodeWeight(const sinew_dag_node& node);
void SetBlendDagNodeWeight(sinew_dag_node& node, float weight);
sinew_track_mask* GetBlendDagNodeTrackMask(const sinew_dag_node& node);
void SetBlendDagNodeTrackMask(sinew_dag_node& node, sinew_track_mask* mask, bool ownsMask);

// One type each. A node of another type is reported and gives null or is left alone.

sinew_model_instance* GetBlendDagNodeModelInstance(const sinew_dag_node& node);
void SetBlendDagNodeModelInstance(sinew_dag_node& node, sinew_model_instance* instance, bool ownsInstance);
float GetBlendDagNodeAnimationBlendFillThreshold(const sinew_dag_node& node);
void SetBlendDagNodeAnimationBlendFillThreshold(sinew_dag_node& node, float threshold);

sinew_local_pose* GetBlendDagNodeLocalPose(const sinew_dag_node& node);
void SetBlendDagNodeLocalPose(sinew_dag_node& node, sinew_local_pose* pose, bool ownsPose);

void* GetBlendDagNodeCallbackUserData(const sinew_dag_node& node);
void SetBlendDagNodeCallbacks(sinew_dag_node& node, DagSampleCallback sample, DagSetClockCallback setClock,
                              DagMotionVectorsCallback motionVectors, void* userData);

/// Either slot may be null, not both.
void GetBlendDagNodeCrossfadeWeights(const sinew_dag_node& node, float* weightNone, float* weightAll);
void SetBlendDagNodeCrossfadeWeights(sinew_dag_node& node, float weightNone, float weightAll);
sinew_track_mask* GetBlendDagNodeCrossfadeTrackMask(const sinew_dag_node& node);
void SetBlendDagNodeCrossfadeTrackMask(sinew_dag_node& node, sinew_track_mask* mask, bool ownsMask);

const sinew_skeleton* GetBlendDagNodeWeightedBlendSkeleton(const sinew_dag_node& node);
void SetBlendDagNodeWeightedBlendSkeleton(sinew_dag_node& node, const sinew_skeleton* skeleton);
float GetBlendDagNodeWeightedBlendFillThreshold(const sinew_dag_node& node);
void SetBlendDagNodeWeightedBlendFillThreshold(sinew_dag_node& node, float threshold);
QuaternionMode GetBlendDagNodeWeightedBlendQuaternionMode(const sinew_dag_node& node);
void SetBlendDagNodeWeightedBlendQuaternionMode(sinew_dag_node& node, QuaternionMode mode);

// Children, of inner nodes only.

/// -1 for a leaf.
int32_t GetBlendDagNodeChildrenCount(const sinew_dag_node& node);
sinew_dag_node* GetBlendDagNodeChild(const sinew_dag_node& node, int32_t index);
/// Copies at most arraySize children, warning when there are more.
void GetBlendDagNodeChildren(const sinew_dag_node& node, int32_t arraySize, sinew_dag_node** array);
void ClearBlendDagNodeChildren(sinew_dag_node& node);
/// Replaces all children. An entry that is null or already has a parent is reported and left out.
void SetBlendDagNodeChildren(sinew_dag_node& node, int32_t childCount, sinew_dag_node* const* children);
void SetBlendDagNodeChild(sinew_dag_node& node, int32_t index, sinew_dag_node* child);
void AddBlendDagNodeChild(sinew_dag_node& node, sinew_dag_node* child);
void RemoveBlendDagNodeChild(sinew_dag_node& node, sinew_dag_node* child);

// Whole trees.

/// A pose of boneCount entries, or null when a part of the tree fails. The pose may belong to the cache, which has
/// taken all of its poses back: it stays valid until the cache is next used.
sinew_local_pose* SampleBlendDagTree(sinew_dag_node* node, int32_t boneCount, float allowedError,
                                     const int32_t* sparseBoneArray, sinew_pose_cache* cache);
void GetBlendDagTreeMotionVectors(sinew_dag_node* node, float secondsElapsed, float* resultTranslation,
                                  float* resultRotation, bool inverse);
/// The destination may be the model matrix itself.
void UpdateModelMatrixFromBlendDag(sinew_dag_node* node, float secondsElapsed, const float* modelMatrix4x4,
                                   float* destMatrix4x4, bool inverse);
void SetBlendDagTreeClock(sinew_dag_node* node, float clock);
void FreeBlendDagTreeCompletedControls(sinew_dag_node* node);

/// On failure the reason and the node at fault are written where asked; either slot may be null.
bool IsBlendDagNodeValid(const sinew_dag_node* node, const char** reason, const sinew_dag_node** failingNode);
/// Children first, depth first.
bool IsBlendDagTreeValid(const sinew_dag_node* node, const char** reason, const sinew_dag_node** failingNode);
int32_t GetBlendDagTreeDepth(const sinew_dag_node* node);

/// A copy of the tree. Where a source node stands in sourceNodes, its copy is written at the same place of destNodes.
/// Copied leaves own new model instances as ownsNewInstances says; owned poses and masks are copied, others shared.
sinew_dag_node* DuplicateBlendDagTree(const sinew_dag_node* node, const sinew_dag_node* const* sourceNodes,
                                      sinew_dag_node** destNodes, int32_t nodeCount, bool ownsNewInstances);

}  // namespace sinew
