#pragma once

/// Where each node of an instance keeps its state, and the checks that make evaluation of a graph finish. The tree of
/// the root (the root and, through subgraph nodes, their subnodes) is laid out in order; no other node has state.

#include <vector>

#include "sinew/graph/dag2/dag2.h"

namespace sinew {

struct sinew_model;

struct Dag2StateLayout {
    std::vector<int32_t> offsets;  // For each node of the graph; -1 outside the root's tree.
    size_t size = 0;
};

/// The bytes of a node's own state, rounded so that the next node's state stays aligned.
size_t GetDag2NodeStateSize(const sinew_dag2_node& node, const sinew_model* sourceModel);

/// Gives each node of the tree, in order, its place in the state block.
bool AssignDag2InstanceOffsets(const sinew_dag2& dag, const std::vector<int32_t>& treeOrder,
                               const sinew_model* sourceModel, Dag2StateLayout& layout);

/// False, after a report, when a subgraph holds itself or a node is held twice, when a forward names an input that is
/// not there, or when evaluation could come back to where it started.
bool PlanDag2State(const sinew_dag2& dag, const sinew_model* sourceModel, Dag2StateLayout& layout);

/// Whether evaluation could come back to where it started, through inputs and forwards, from any node of the tree of
/// the given node. A subgraph that holds itself counts as a loop.
bool Dag2TreeHasCycle(const sinew_dag2& dag, int32_t nodeIndex);

}  // namespace sinew
