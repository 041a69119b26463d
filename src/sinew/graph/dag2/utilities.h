#pragma once

/// Helpers for building and checking graphs.

#include <cstdint>

#include "sinew/graph/dag2/dag2.h"

namespace sinew {

struct sinew_dag2_instance;
struct sinew_local_pose;
struct sinew_model_instance;
struct sinew_skeleton;

/// Whether evaluation from the root could come back to where it started, through inputs, forwards or a subgraph
/// that holds itself. False, logged, for a graph without a root.
bool Dag2HasCycle(const sinew_dag2& dag);

/// A pose for the skeleton's bones in arena memory, not filled.
sinew_local_pose* NewLocalPoseInArena(const sinew_skeleton& skeleton, sinew_memory_arena* arena);
/// A rest pose of the instance's skeleton in arena memory.
sinew_local_pose* NewLocalPoseForModelInArena(const sinew_model_instance& instance, sinew_memory_arena* arena);

/// Fits a callback table's root-motion entry: no motion, and false.
bool GetNoRootMotion(const sinew_dag2_node& node, sinew_dag2_instance& instance, int32_t onOutput, float secondsElapsed,
                     float time, float* resultTranslation, float* resultRotation);

/// The 32-bit word `offset` bytes into a block of instance state, which need not be aligned; 0 for an offset of 0,
/// which names no state.
uint32_t ReadDag2StateWord(int32_t offset, const void* unused, const void* base);

}  // namespace sinew
