#include "sinew/graph/pose_cache.h"

#include "sinew/core/log.h"
#include "sinew/core/memory.h"
#include "sinew/mesh/model.h"
#include "sinew/skeleton/local_pose.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;
constexpr size_t kEntryAlignment = 16;

using Entry = dag_pose_cache_entry;

sinew_local_pose* PoseOf(Entry* entry) {
    return reinterpret_cast<sinew_local_pose*>(entry + 1);
}

/// The pose's entry, or null after a report when the pose did not come from a cache.
Entry* EntryOf(const sinew_local_pose* pose) {
    const auto* header = reinterpret_cast<const Entry*>(pose) - 1;
    const auto* entry = reinterpret_cast<const Entry*>(pose->NextPose.Get());
    if (!Require(entry == header, kOrigin, "(char*)Entry == (((char*)Pose) - sizeof(dag_pose_cache_entry))")) {
        return nullptr;
    }
    return const_cast<Entry*>(entry);
}

void FreeList(Entry*& head) {
    while (head) {
        Entry* next = head->Next;
        FreeMemoryBlock(head);
        head = next;
    }
}

void EmptyCache(sinew_pose_cache& cache) {
    FreeList(cache.FreeList);
    FreeList(cache.InUseList);
}

sinew_pose_cache globalCache = {};

}  // namespace

sinew_pose_cache* NewPoseCache() {
    auto* cache = static_cast<sinew_pose_cache*>(Allocate(sizeof(sinew_pose_cache), alignof(sinew_pose_cache)));
    if (!RequireNotNull(cache, kOrigin, "Cache")) return nullptr;
    *cache = {};
    return cache;
}

void FreePoseCache(sinew_pose_cache* cache) {
    if (!cache) return;
    EmptyCache(*cache);
    FreeMemoryBlock(cache);
}

sinew_pose_cache* GetGlobalPoseCache() {
    return &globalCache;
}

void ClearGlobalPoseCache() {
    EmptyCache(globalCache);
    globalCache = {};
}

sinew_local_pose* GetPoseFromCache(sinew_pose_cache* cache, int32_t boneCount) {
    if (!RequireNotNull(cache, kOrigin, "Cache") || !Require(boneCount >= 0, kOrigin, "BoneCount >= 0")) {
        return nullptr;
    }
    if (boneCount > cache->BoneCount) {
        FreeList(cache->FreeList);
        cache->BoneCount = boneCount;
        cache->PoseSize = static_cast<int32_t>(GetResultingLocalPoseSize(boneCount));
    }
    Entry* entry = cache->FreeList;
    if (entry) {
        cache->FreeList = entry->Next;
    } else {
        entry = static_cast<Entry*>(Allocate(sizeof(Entry) + static_cast<size_t>(cache->PoseSize), kEntryAlignment));
        if (!entry) {
            LogError(kOrigin, "Failed to allocate a new pose cache entry");
            return nullptr;
        }
        entry->BoneCount = cache->BoneCount;
        NewLocalPoseInPlace(entry->BoneCount, PoseOf(entry));
        PoseOf(entry)->NextPose = reinterpret_cast<sinew_local_pose*>(entry);
    }
    entry->Prev = nullptr;
    entry->Next = cache->InUseList;
    if (entry->Next) entry->Next->Prev = entry;
    cache->InUseList = entry;

    sinew_local_pose* pose = PoseOf(entry);
    pose->Transforms.Count = boneCount;
    return pose;
}

sinew_local_pose* GetRestPoseFromCache(sinew_pose_cache* cache, const sinew_model* model) {
    if (!RequireNotNull(model, kOrigin, "Model") || !RequireNotNull(model->Skeleton, kOrigin, "Skeleton")) {
        return nullptr;
    }
    const sinew_skeleton& skeleton = *model->Skeleton;
    sinew_local_pose* pose = GetPoseFromCache(cache, skeleton.Bones.Count);
    if (pose) BuildRestLocalPose(skeleton, 0, skeleton.Bones.Count, *pose);
    return pose;
}

void ReleasePoseToCache(sinew_pose_cache* cache, sinew_local_pose* pose) {
    if (!pose || !RequireNotNull(cache, kOrigin, "Cache")) return;
    Entry* entry = EntryOf(pose);
    if (!entry) return;
    // A pose that is back already, such as the one a graph's sampling returns, stays where it is: pushed again, the
    // free list would run into itself and hand it out twice.
    if (!Require(entry->Prev || cache->InUseList == entry, kOrigin,
                 "(Entry->Prev != NULL) || (Cache->InUseList == Entry)")) {
        return;
    }

    if (entry->Prev) {
        entry->Prev->Next = entry->Next;
    } else {
        cache->InUseList = entry->Next;
    }
    if (entry->Next) entry->Next->Prev = entry->Prev;
    entry->Next = entry->Prev = nullptr;

    if (cache->BoneCount > entry->BoneCount) {
        FreeMemoryBlock(entry);  // Too small to be handed out again.
        return;
    }
    entry->Next = cache->FreeList;
    cache->FreeList = entry;
    pose->Transforms.Count = entry->BoneCount;
}

void ReleaseAllCachedPoses(sinew_pose_cache* cache) {
    if (!RequireNotNull(cache, kOrigin, "Cache")) return;
    while (cache->InUseList) ReleasePoseToCache(cache, PoseOf(cache->InUseList));
}

bool IsCachePose(const sinew_local_pose* pose) {
    return pose &&
           pose->NextPose.Get() == reinterpret_cast<const sinew_local_pose*>(reinterpret_cast<const Entry*>(pose) - 1);
}

bool IsCachedPoseUndersized(const sinew_pose_cache* cache, const sinew_local_pose* pose) {
    if (!RequireNotNull(pose, kOrigin, "Pose") || !RequireNotNull(cache, kOrigin, "Cache")) return true;
    const Entry* entry = EntryOf(pose);
    return !entry || entry->BoneCount < cache->BoneCount;
}

}  // namespace sinew
