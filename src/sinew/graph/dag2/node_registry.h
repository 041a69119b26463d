#pragma once

/// The known layouts of node data. A node type is named by the first member of its layout, and at run time every
/// node-data record holds its type's index here in that member. The ten built-in types come first, at the indices of
/// Dag2NodeKind, and never move; the table only grows. Registration and the first use of each type belong to one
/// thread, or are done before other threads evaluate graphs.

#include "sinew/core/log.h"
#include "sinew/graph/dag2/dag2.h"
#include "sinew/graph/dag2/node_data.h"

namespace sinew {

inline constexpr int32_t kDag2NodeTypeCapacity = 32;

/// -1 when no registered type has that marker (names compare as the library compares names).
int32_t FindDag2NodeTypeIndex(const char* markerName);
const TypeDefinition* GetDag2NodeType(const char* markerName);
int32_t GetDag2NodeTypeCount();
/// False for a marker that is already known, or when the table is full.
bool RegisterDag2NodeType(const TypeDefinition* type);

const char* GetDag2NodeKindMarker(Dag2NodeKind kind);
const TypeDefinition* GetDag2NodeKindType(Dag2NodeKind kind);

/// The node's data when it is of that type, else null. A null node is logged where the caller stands.
void* GetDag2NodeDataOfKind(const sinew_dag2_node* node, Dag2NodeKind kind,
                            SourceLocation where = SourceLocation::current());

/// The built-in type that the node has, if any.
bool GetDag2NodeKind(const sinew_dag2_node& node, Dag2NodeKind& kind);

/// Appends a node of the type to the graph, everything in one block from the arena: edges unconnected and unnamed,
/// node data zeroed but for its marker. Null when the arena fails.
sinew_dag2_node* CreateDag2Node(sinew_dag2& dag, Dag2NodeKind kind, int32_t inputCount, int32_t outputCount,
                                sinew_memory_arena* arena);

void SetDag2Input(sinew_dag2_node& node, int32_t index, const char* name, Dag2ParameterType type);
void SetDag2Output(sinew_dag2_node& node, int32_t index, const char* name, Dag2ParameterType type);

/// For a node known to be of the type. Node data is the graph's, and changes through a const node too.
template <class Data>
Data& Dag2NodeDataOf(const sinew_dag2_node& node) {
    return *static_cast<Data*>(node.NodeData.Object.Get());
}

}  // namespace sinew
