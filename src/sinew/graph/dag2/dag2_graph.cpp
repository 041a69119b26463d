#include <algorithm>
#include <cstring>
#include <string>

#include "sinew/core/memory.h"
#include "sinew/core/memory_arena.h"
#include "sinew/core/strings.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

const char* NameOf(const sinew_dag2_node& node) {
    return node.Name ? node.Name.Get() : "";
}

/// Disconnects each of the node's inputs in [first, end) that reads (source, output).
void DisconnectReaders(sinew_dag2_node& node, int32_t first, int32_t end, int32_t source, int32_t output) {
    end = std::min(end, node.InputEdges.Count);
    for (int32_t input = std::max(first, 0); input < end; ++input) {
        sinew_dag2_input_edge& edge = node.InputEdges[input];
        if (edge.InputNodeIndex == source && edge.ConnectedOutput == output) {
            edge.InputNodeIndex = edge.ConnectedOutput = -1;
        }
    }
}

/// Inside a subgraph: its own internal inputs, and the external inputs of its subnodes but one.
bool DisconnectWithin(sinew_dag2& dag, sinew_dag2_node& subgraph, int32_t except, int32_t source, int32_t output) {
    const sinew_dag2_subgraph_data* data = GetDag2SubgraphNodeData(&subgraph);
    if (!RequireNotNull(data, kOrigin, "Subgraph")) return false;
    DisconnectReaders(subgraph, subgraph.ExternalInputEdgeCount, subgraph.InputEdges.Count, source, output);
    for (const int32_t index : data->SubnodeIndices) {
        sinew_dag2_node* subnode = index == except ? nullptr : GetDag2Node(dag, index);
        if (subnode) DisconnectReaders(*subnode, 0, subnode->ExternalInputEdgeCount, source, output);
    }
    return true;
}

sinew_dag2_node* FindBelow(const sinew_dag2& dag, const sinew_dag2_node& node, const char* path) {
    const sinew_dag2_subgraph_data* data = GetDag2SubgraphNodeData(&node);
    if (!data) {
        LogWarning(kOrigin, "In node %s: unable to find match for remaining search string %s\n", NameOf(node), path);
        return nullptr;
    }
    const char* colon = std::strchr(path, ':');
    const std::string component(path, colon ? colon : path + std::strlen(path));
    for (const int32_t index : data->SubnodeIndices) {
        sinew_dag2_node* subnode = GetDag2Node(dag, index);
        if (!subnode || !subnode->Name || !StringsAreEqualLowercaseOrCallback(subnode->Name, component.c_str())) {
            continue;
        }
        if (!colon) return subnode;
        sinew_dag2_node* found = FindBelow(dag, *subnode, colon + 1);
        if (!found) {
            LogWarning(kOrigin, "In node %s: unable to find match for remaining search string %s\n", NameOf(node),
                       path);
        }
        return found;
    }
    LogWarning(kOrigin, "In Subgraph node %s: unable to find match for remaining search string %s\n", NameOf(node),
               path);
    return nullptr;
}

}  // namespace

void InitializeDag2(sinew_dag2* memory) {
    if (!RequireNotNull(memory, kOrigin, "Memory")) return;
    *memory = {};
    memory->RootNodeIndex = -1;
}

sinew_dag2* NewDag2() {
    auto* dag = static_cast<sinew_dag2*>(Allocate(sizeof(sinew_dag2)));
    if (!RequireNotNull(dag, kOrigin, "Memory")) return nullptr;
    InitializeDag2(dag);
    return dag;
}

sinew_dag2_node* GetDag2Node(const sinew_dag2& dag, int32_t index) {
    if (index < 0 || !RequireIndex(index, dag.Nodes.Count, kOrigin, "Index")) return nullptr;
    return dag.Nodes[index];
}

sinew_dag2_node* GetDag2RootNode(const sinew_dag2& dag) {
    return GetDag2Node(dag, dag.RootNodeIndex);
}

int32_t GetDag2NodeIndex(const sinew_dag2& dag, const sinew_dag2_node* node) {
    if (!node) return -1;
    for (int32_t index = 0; index < dag.Nodes.Count; ++index) {
        if (dag.Nodes[index] == node) return index;
    }
    LogWarning(kOrigin, "Unable to match node in dag\n");
    return -1;
}

int32_t GetDag2SourceCount(const sinew_dag2& dag) {
    return dag.Sources.Count;
}

sinew_dag2_source* GetDag2Source(const sinew_dag2& dag, int32_t index) {
    if (!RequireIndex(index, dag.Sources.Count, kOrigin, "SourceIndex") ||
        !RequireNotNull(dag.Sources.Items, kOrigin, "TheDag.Sources") ||
        !RequireNotNull(dag.Sources[index], kOrigin, "TheDag.Sources[SourceIndex]")) {
        return nullptr;
    }
    return dag.Sources[index];
}

bool ResolveDag2Sources(sinew_dag2& dag, Dag2SourceCallback callback, void* userData) {
    if (!RequireNotNull(reinterpret_cast<const void*>(callback), kOrigin, "Callback")) return false;
    for (sinew_dag2_source* source : dag.Sources) {
        if (!RequireNotNull(source, kOrigin, "TheDag.Sources[Idx]")) return false;
        if (!source->CachedSource) source->CachedSource = callback(source->SourceName, userData);
        if (!RequireNotNull(source->CachedSource, kOrigin, "TheDag.Sources[Idx]->CachedSource")) return false;
    }
    return true;
}

sinew_dag2_node* FindDag2NodeByPath(const sinew_dag2& dag, const sinew_dag2_node* node, const char* path) {
    if (!RequireNotNull(node, kOrigin, "Node") || !RequireNotNull(path, kOrigin, "NodeName") ||
        !Require(path[0] != '\0', kOrigin, "NodeName[0] != '\\0'")) {
        return nullptr;
    }
    return FindBelow(dag, *node, path);
}

char* MakeNextDag2Name(const char* name) {
    if (!name) name = "";
    const size_t length = std::strlen(name);
    size_t stem = length;
    while (stem > 0 && name[stem - 1] >= '0' && name[stem - 1] <= '9') --stem;
    // Counted in decimal digits, so that no number is too long; leading zeros go as they would in parsing.
    size_t firstDigit = stem;
    while (firstDigit + 1 < length && name[firstDigit] == '0') ++firstDigit;
    std::string number(name + firstDigit, name + length);
    if (number.empty()) number = "0";
    size_t digit = number.size();
    while (digit > 0 && number[digit - 1] == '9') number[--digit] = '0';
    if (digit == 0) {
        number.insert(number.begin(), '1');
    } else {
        ++number[digit - 1];
    }
    if (length == 0) number = "0";

    // Sized from the name as formatted, terminator included.
    const size_t size = stem + number.size() + 1;
    char* result = static_cast<char*>(Allocate(size));
    if (!result) return nullptr;
    std::memcpy(result, name, stem);
    std::memcpy(result + stem, number.c_str(), number.size() + 1);
    return result;
}

char* MakeUniqueDag2Name(const sinew_dag2& dag, const int32_t* nodeIndices, int32_t indexCount, size_t nameOffset,
                         const char* name, sinew_memory_arena* arena) {
    if (!RequireNotNull(nodeIndices, kOrigin, "NamedObjectIndices")) return MemoryArenaPushString(arena, name);
    const auto isTaken = [&](const char* candidate) {
        for (int32_t i = 0; i < indexCount; ++i) {
            const int32_t index = nodeIndices[i];
            if (index < 0) continue;
            if (!RequireIndex(index, dag.Nodes.Count, kOrigin, "Index")) continue;
            const sinew_dag2_node* node = dag.Nodes[index];
            const char* taken = node ? LoadUnaligned<const char*>(OffsetBytes(node, nameOffset)) : nullptr;
            if (taken && StringsAreEqualLowercaseOrCallback(taken, candidate)) return true;
        }
        return false;
    };
    Owned<char> candidate(static_cast<char*>(Allocate(std::strlen(name) + 1)));
    if (!candidate) return nullptr;
    std::strcpy(candidate.get(), name);
    while (isTaken(candidate.get())) {
        candidate.reset(MakeNextDag2Name(candidate.get()));
        if (!candidate) return nullptr;
    }
    return MemoryArenaPushString(arena, candidate.get());
}

bool DisconnectDag2Input(sinew_dag2&, sinew_dag2_node* node, int32_t inputIndex) {
    if (!RequireNotNull(node, kOrigin, "Node") ||
        !RequireIndex(inputIndex, node->InputEdges.Count, kOrigin, "InputIndex")) {
        return false;
    }
    node->InputEdges[inputIndex].InputNodeIndex = node->InputEdges[inputIndex].ConnectedOutput = -1;
    return true;
}

bool DisconnectDag2Output(sinew_dag2& dag, sinew_dag2_node* node, int32_t outputIndex) {
    if (!RequireNotNull(node, kOrigin, "Node") ||
        !RequireIndex(outputIndex, node->OutputEdges.Count, kOrigin, "OutputIndex")) {
        return false;
    }
    const int32_t index = GetDag2NodeIndex(dag, node);
    // Which side of a subgraph's boundary an output lies on goes by its index: new subgraphs mark every output
    // internal.
    if (outputIndex < node->ExternalOutputEdgeCount) {
        if (!IsValidNodeIndex(node->ParentIndex)) return true;
        sinew_dag2_node* parent = GetDag2Node(dag, node->ParentIndex);
        return RequireNotNull(parent, kOrigin, "Subgraph") && DisconnectWithin(dag, *parent, index, index, outputIndex);
    }
    return DisconnectWithin(dag, *node, -1, index, outputIndex);
}

void RemapDag2NodeIndices(sinew_dag2& dag, sinew_dag2_node* node, const int32_t* permutation) {
    if (!RequireNotNull(node, kOrigin, "Node") || !RequireNotNull(permutation, kOrigin, "Permutation")) return;
    if (node->ParentIndex >= 0) node->ParentIndex = permutation[node->ParentIndex];
    for (sinew_dag2_input_edge& input : node->InputEdges) {
        if (input.InputNodeIndex >= 0) input.InputNodeIndex = permutation[input.InputNodeIndex];
    }
    sinew_dag2_subgraph_data* data = GetDag2SubgraphNodeData(node);
    if (!data) return;
    for (int32_t& subnode : data->SubnodeIndices) {
        if (subnode >= 0) subnode = permutation[subnode];
    }
    for (const int32_t subnode : data->SubnodeIndices) {
        if (sinew_dag2_node* child = GetDag2Node(dag, subnode)) RemapDag2NodeIndices(dag, child, permutation);
    }
}

}  // namespace sinew
