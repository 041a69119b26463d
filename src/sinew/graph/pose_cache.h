#pragma once

/// Recycles the short-lived local poses of blend-graph evaluation, so that sampling allocates nothing once it has
/// warmed up. A cache hands out poses and takes them back; it owns every pose it made, handed out or idle, and frees
/// them all with itself. It only grows: asking for more bones than ever before drops the idle poses, and a smaller pose
/// that comes back then is freed. A released pose stays readable until the cache's next GetPoseFromCache. No locking:
/// one thread uses a cache at a time, the process-wide one included.

#include <cstdint>

#include "sinew/core/ptr.h"

namespace sinew {

struct sinew_local_pose;
struct sinew_model;

/// The header of one block that holds a pose right behind it. While the pose belongs to a cache, its NextPose points
/// here, which is how a cache pose is recognised.
struct alignas(16) dag_pose_cache_entry {
    dag_pose_cache_entry* Next;  // In whichever list holds the entry.
    dag_pose_cache_entry* Prev;  // In the in-use list only.
    int32_t BoneCount;           // The pose's capacity.
};
static_assert(sizeof(dag_pose_cache_entry) % 16 == 0, "the pose behind the header must stay 16-byte aligned");

struct sinew_pose_cache {
    int32_t BoneCount;  // The largest request since the cache was last emptied: the capacity of every new entry.
    int32_t PoseSize;   // Bytes of a local pose of BoneCount bones.
    dag_pose_cache_entry* FreeList;   // Last released first.
    dag_pose_cache_entry* InUseList;  // Doubly linked.
};

/// Null, after a report, when memory runs out.
sinew_pose_cache* NewPoseCache();
/// Null is ignored. Poses still handed out die with it.
void FreePoseCache(sinew_pose_cache* cache);

/// The cache for callers that bring none.
sinew_pose_cache* GetGlobalPoseCache();
void ClearGlobalPoseCache();

/// A pose of that many bones, uninitialised if it was used before; null when memory runs out.
sinew_local_pose* GetPoseFromCache(sinew_pose_cache* cache, int32_t boneCount);
/// A pose of the model's skeleton at rest.
sinew_local_pose* GetRestPoseFromCache(sinew_pose_cache* cache, const sinew_model* model);
/// Null is ignored; a pose from elsewhere is reported and left alone.
void ReleasePoseToCache(sinew_pose_cache* cache, sinew_local_pose* pose);
void ReleaseAllCachedPoses(sinew_pose_cache* cache);

/// Whether a cache handed the pose out, told without a report.
bool IsCachePose(const sinew_local_pose* pose);
/// True when the cache has grown past the pose since it was handed out, or when the pose is no cache pose.
bool IsCachedPoseUndersized(const sinew_pose_cache* cache, const sinew_local_pose* pose);

}  // namespace sinew
