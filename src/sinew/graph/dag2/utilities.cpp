#include "sinew/graph/dag2/utilities.h"

#include "sinew/core/log.h"
#include "sinew/core/memory_arena.h"
#include "sinew/graph/dag2/node_operations.h"
#include "sinew/graph/dag2/state_layout.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/skeleton/local_pose.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

sinew_local_pose* NewPoseInArena(int32_t boneCount, sinew_memory_arena* arena) {
    constexpr int32_t kPoseAlignment = 16;
    const int32_t usual = GetArenaAlignment(arena);
    SetArenaAlignment(arena, kPoseAlignment);
    void* memory = MemoryArenaPush(arena, static_cast<ptrdiff_t>(GetResultingLocalPoseSize(boneCount)));
    SetArenaAlignment(arena, usual);
    return memory ? NewLocalPoseInPlace(boneCount, memory) : nullptr;
}

}  // namespace

bool Dag2HasCycle(const sinew_dag2& dag) {
    if (!Require(IsValidNodeIndex(dag.RootNodeIndex), kOrigin, "IsValidNodeIndex(DAG.RootNodeIndex)")) return false;
    return Dag2TreeHasCycle(dag, dag.RootNodeIndex);
}

sinew_local_pose* NewLocalPoseInArena(const sinew_skeleton& skeleton, sinew_memory_arena* arena) {
    return NewPoseInArena(skeleton.Bones.Count, arena);
}

sinew_local_pose* NewLocalPoseForModelInArena(const sinew_model_instance& instance, sinew_memory_arena* arena) {
    const sinew_skeleton* skeleton = GetSourceSkeleton(instance);
    if (!RequireNotNull(skeleton, kOrigin, "Skeleton")) return nullptr;
    sinew_local_pose* pose = NewPoseInArena(skeleton->Bones.Count, arena);
    if (pose) BuildRestLocalPose(*skeleton, 0, skeleton->Bones.Count, *pose);
    return pose;
}

bool GetNoRootMotion(const sinew_dag2_node&, sinew_dag2_instance&, int32_t, float, float, float* resultTranslation,
                     float* resultRotation) {
    ZeroMotion(resultTranslation, resultRotation);
    return false;
}

uint32_t ReadDag2StateWord(int32_t offset, const void*, const void* base) {
    return offset == 0 ? 0 : LoadUnaligned<uint32_t>(OffsetBytes(base, offset));
}

}  // namespace sinew
