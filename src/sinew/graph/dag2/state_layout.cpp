#include "sinew/graph/dag2/state_layout.h"

#include <algorithm>

#include "sinew/core/log.h"
#include "sinew/graph/dag2/node_operations.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;
constexpr size_t kStateAlignment = 16;

sinew_dag2_node* NodeAt(const sinew_dag2& dag, int32_t index) {
    return index >= 0 && index < dag.Nodes.Count ? dag.Nodes[index].Get() : nullptr;
}

/// The root, then depth first through subgraphs in the order they list their subnodes.
struct TreeWalk {
    explicit TreeWalk(const sinew_dag2& dag) : dag(dag), marks(dag.Nodes.Count, kUnseen) {}

    void Visit(int32_t index) {
        const sinew_dag2_node* node = NodeAt(dag, index);
        if (!node) return;
        if (marks[index] != kUnseen) {
            (marks[index] == kOpen ? holdsItself : heldTwice) = true;
            return;
        }
        marks[index] = kOpen;
        order.push_back(index);
        if (const auto* subgraph =
                static_cast<const sinew_dag2_subgraph_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::Subgraph))) {
            for (const int32_t subnode : subgraph->SubnodeIndices) {
                if (IsValidNodeIndex(subnode)) Visit(subnode);
            }
        }
        marks[index] = kClosed;
    }

    enum Mark : uint8_t { kUnseen, kOpen, kClosed };
    const sinew_dag2& dag;
    std::vector<uint8_t> marks;
    std::vector<int32_t> order;
    bool holdsItself = false;
    bool heldTwice = false;
};

/// A walk over (node, output) pairs along what each one reads: a forwarded output its one input, any other output
/// all of its node's external inputs. Pairs are visited once, so the walk is linear in the edges.
struct DependencyWalk {
    explicit DependencyWalk(const sinew_dag2& dag) : dag(dag), first(dag.Nodes.Count + 1, 0) {
        for (int32_t index = 0; index < dag.Nodes.Count; ++index) {
            const sinew_dag2_node* node = NodeAt(dag, index);
            first[index + 1] = first[index] + (node ? std::max(node->OutputEdges.Count, 0) : 0);
        }
        marks.assign(first.back(), TreeWalk::kUnseen);
    }

    bool Reads(const sinew_dag2_input_edge& input) {
        return IsValidNodeIndex(input.InputNodeIndex) && LoopsFrom(input.InputNodeIndex, input.ConnectedOutput);
    }

    bool LoopsFrom(int32_t index, int32_t output) {
        const sinew_dag2_node* node = NodeAt(dag, index);
        if (!node || output < 0 || output >= node->OutputEdges.Count) return false;
        uint8_t& mark = marks[first[index] + output];
        if (mark != TreeWalk::kUnseen) return mark == TreeWalk::kOpen;
        mark = TreeWalk::kOpen;
        const sinew_dag2_output_edge& edge = node->OutputEdges[output];
        bool loops = false;
        if (edge.Forwarded) {
            loops = edge.ForwardIndex >= 0 && edge.ForwardIndex < node->InputEdges.Count &&
                    Reads(node->InputEdges[edge.ForwardIndex]);
        } else {
            const int32_t external = std::min(node->ExternalInputEdgeCount, node->InputEdges.Count);
            for (int32_t input = 0; input < external && !loops; ++input) loops = Reads(node->InputEdges[input]);
        }
        mark = TreeWalk::kClosed;
        return loops;
    }

    bool LoopsFromNode(int32_t index) {
        const sinew_dag2_node* node = NodeAt(dag, index);
        for (int32_t output = 0; node && output < node->OutputEdges.Count; ++output) {
            if (LoopsFrom(index, output)) return true;
        }
        return false;
    }

    const sinew_dag2& dag;
    std::vector<int32_t> first;  // Of each node's outputs among the pairs.
    std::vector<uint8_t> marks;
};

bool ForwardsAreInRange(const sinew_dag2& dag) {
    for (int32_t index = 0; index < dag.Nodes.Count; ++index) {
        const sinew_dag2_node* node = NodeAt(dag, index);
        if (!node) continue;
        for (const sinew_dag2_output_edge& output : node->OutputEdges) {
            if (output.Forwarded && !RequireIndex(output.ForwardIndex, node->InputEdges.Count, kOrigin, "ForwardIndex"))
                return false;
        }
    }
    return true;
}

}  // namespace

bool Dag2TreeHasCycle(const sinew_dag2& dag, int32_t nodeIndex) {
    TreeWalk tree(dag);
    tree.Visit(nodeIndex);
    if (tree.holdsItself) return true;
    DependencyWalk dependencies(dag);
    return std::any_of(tree.order.begin(), tree.order.end(),
                       [&](int32_t index) { return dependencies.LoopsFromNode(index); });
}

size_t GetDag2NodeStateSize(const sinew_dag2_node& node, const sinew_model* sourceModel) {
    const Dag2NodeOperations* operations = GetDag2NodeOperations(node);
    const size_t size = operations && operations->StateSize ? operations->StateSize(node, sourceModel) : 0;
    return (size + kStateAlignment - 1) / kStateAlignment * kStateAlignment;
}

int32_t ComputeDag2InstanceDataSize(const sinew_dag2& dag, int32_t nodeIndex, const sinew_model* sourceModel) {
    TreeWalk tree(dag);
    tree.Visit(nodeIndex);
    if (tree.holdsItself) return 0;
    size_t size = 0;
    for (const int32_t index : tree.order) size += GetDag2NodeStateSize(*dag.Nodes[index], sourceModel);
    return size <= INT32_MAX ? static_cast<int32_t>(size) : 0;
}

bool AssignDag2InstanceOffsets(const sinew_dag2& dag, const std::vector<int32_t>& treeOrder,
                               const sinew_model* sourceModel, Dag2StateLayout& layout) {
    layout.offsets.assign(dag.Nodes.Count, -1);
    layout.size = 0;
    for (const int32_t index : treeOrder) {
        // A subgraph takes no room of its own: its offset only marks it as part of the tree.
        layout.offsets[index] = static_cast<int32_t>(layout.size);
        layout.size += GetDag2NodeStateSize(*dag.Nodes[index], sourceModel);
        if (!Require(layout.size <= INT32_MAX / 2, kOrigin, "InstanceDataSize < 2^30")) return false;
    }
    return true;
}

bool PlanDag2State(const sinew_dag2& dag, const sinew_model* sourceModel, Dag2StateLayout& layout) {
    TreeWalk tree(dag);
    tree.Visit(dag.RootNodeIndex);
    if (!ForwardsAreInRange(dag) || !Require(!tree.holdsItself, kOrigin, "No subgraph node holds itself") ||
        !Require(!tree.heldTwice, kOrigin, "No node is held by two subgraph nodes")) {
        return false;
    }
    DependencyWalk dependencies(dag);
    for (int32_t index = 0; index < dag.Nodes.Count; ++index) {
        if (!Require(!dependencies.LoopsFromNode(index), kOrigin, "!Dag2HasCycle(TheDag)")) return false;
    }
    return AssignDag2InstanceOffsets(dag, tree.order, sourceModel, layout);
}

}  // namespace sinew
