#pragma once

/// The second-generation blend graph: typed nodes joined by typed edges, grouped into nested subgraphs, stored in the
/// library's own file format. A graph read from a file lives in the file's memory; one built at run time takes each new
/// node from an arena that the caller owns, and never frees a node by itself. The records here are the file layout;
/// what a node computes is in its type's file, and evaluation in instance.h.

#include <cstdint>

#include "sinew/file/file_info.h"
#include "sinew/types/type_table.h"

namespace sinew {

struct sinew_file;
struct sinew_memory_arena;

enum class Dag2ParameterType : int32_t { Float, Pose, Trackmask };

struct sinew_dag2_input_edge {
    Dag2ParameterType ParameterType;
    int32_t InputNodeIndex;   // -1 when unconnected.
    int32_t ConnectedOutput;  // Which output of that node; -1 when unconnected.
    StringPtr EdgeName;
    int32_t Internal;  // 1 inside a subgraph node: what its subnodes feed.
};

inline constexpr TypeDefinition Dag2InputEdgeType[] = {
    member::Int32("ParameterType"), member::Int32("InputNodeIndex"), member::Int32("ConnectedOutput"),
    member::String("EdgeName"),     member::Int32("Internal"),       member::End(),
};
static_assert(Describes<sinew_dag2_input_edge>(Dag2InputEdgeType));

struct sinew_dag2_output_edge {
    Dag2ParameterType ParameterType;
    StringPtr EdgeName;
    int32_t Internal;
    int32_t Forwarded;     // 1: no value of its own, but that of the node's input edge ForwardIndex.
    int32_t ForwardIndex;  // Read only when Forwarded.
};

inline constexpr TypeDefinition Dag2OutputEdgeType[] = {
    member::Int32("ParameterType"), member::String("EdgeName"),    member::Int32("Internal"),
    member::Int32("Forwarded"),     member::Int32("ForwardIndex"), member::End(),
};
static_assert(Describes<sinew_dag2_output_edge>(Dag2OutputEdgeType));

struct sinew_dag2_node {
    StringPtr Name;       // May be null.
    int32_t ParentIndex;  // The subgraph node that holds this one; -1 at the top.
    int32_t NodeXPos;     // Where an editor draws it.
    int32_t NodeYPos;
    int32_t ExternalInputEdgeCount;  // Inputs past these are internal: subgraph nodes only.
    Array<sinew_dag2_input_edge> InputEdges;
    int32_t ExternalOutputEdgeCount;
    Array<sinew_dag2_output_edge> OutputEdges;
    int32_t InstanceOffset;  // Kept for the file layout; instances work out their own.
    Variant NodeData;        // The type's record, whose first member is the type marker.
};

inline constexpr TypeDefinition Dag2NodeType[] = {
    member::String("Name"),
    member::Int32("ParentIndex"),
    member::Int32("NodeXPos"),
    member::Int32("NodeYPos"),
    member::Int32("ExternalInputEdgeCount"),
    member::Array("InputEdges", Dag2InputEdgeType),
    member::Int32("ExternalOutputEdgeCount"),
    member::Array("OutputEdges", Dag2OutputEdgeType),
    member::Int32("InstanceOffset"),
    member::Variant("NodeData"),
    member::End(),
};
static_assert(Describes<sinew_dag2_node>(Dag2NodeType));

struct sinew_dag2_source {
    StringPtr SourceName;               // The file name of an animation source.
    Ptr<sinew_file_info> CachedSource;  // Null until resolved.
};

inline constexpr TypeDefinition Dag2SourceType[] = {
    member::String("SourceName"),
    member::Reference("CachedSource", FileInfoType),
    member::End(),
};
static_assert(Describes<sinew_dag2_source>(Dag2SourceType));

struct sinew_dag2 {
    int32_t RootNodeIndex;     // -1 in a new graph.
    int32_t InstanceDataSize;  // Kept for the file layout; instances work out their own.
    RefArray<sinew_dag2_node> Nodes;
    RefArray<sinew_dag2_source> Sources;
};

inline constexpr TypeDefinition Dag2Type[] = {
    member::Int32("RootNodeIndex"),
    member::Int32("InstanceDataSize"),
    member::RefArray("Nodes", Dag2NodeType),
    member::RefArray("Sources", Dag2SourceType),
    member::End(),
};
static_assert(Describes<sinew_dag2>(Dag2Type));

/// The root object of a graph file.
struct sinew_dag2_info {
    RefArray<sinew_dag2> DAGs;
    Variant ExtendedData;
};

inline constexpr TypeDefinition Dag2InfoType[] = {
    member::RefArray("DAGs", Dag2Type),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_dag2_info>(Dag2InfoType));

/// The run-time type tag of graph files in the current layout. Both top bits are set in every graph file's tag.
inline constexpr uint32_t kDag2TypeTag = 0xC0000005;
inline constexpr uint32_t kDag2TypeTagBits = 0xC0000000;

inline bool IsValidNodeIndex(int32_t index) {
    return index >= 0;
}

// Graph objects. Free a new graph with FreeMemoryBlock.
sinew_dag2* NewDag2();
void InitializeDag2(sinew_dag2* memory);

/// Null for a negative index, without a message; logged past the end.
sinew_dag2_node* GetDag2Node(const sinew_dag2& dag, int32_t index);
sinew_dag2_node* GetDag2RootNode(const sinew_dag2& dag);
/// -1 for a null node, and, with a warning, for one that is not in the graph.
int32_t GetDag2NodeIndex(const sinew_dag2& dag, const sinew_dag2_node* node);

int32_t GetDag2SourceCount(const sinew_dag2& dag);
sinew_dag2_source* GetDag2Source(const sinew_dag2& dag, int32_t index);

/// Gives the file info of an animation source, or null.
using Dag2SourceCallback = sinew_file_info* (*)(const char* sourceName, void* userData);
/// Asks once for each source that is not yet resolved; false at the first that stays unresolved.
bool ResolveDag2Sources(sinew_dag2& dag, Dag2SourceCallback callback, void* userData);

/// The path is node names separated by ':', found among the subnodes of the given subgraph node, ignoring case.
sinew_dag2_node* FindDag2NodeByPath(const sinew_dag2& dag, const sinew_dag2_node* node, const char* path);

/// The name with its trailing number one higher ("Blend09" gives "Blend10", "Walk" "Walk1"). Free the result with
/// FreeMemoryBlock.
char* MakeNextDag2Name(const char* name);
/// The name, numbered up until none of the listed nodes carries it; the result lives in the arena. The name member is
/// found at that byte offset in each node record.
char* MakeUniqueDag2Name(const sinew_dag2& dag, const int32_t* nodeIndices, int32_t indexCount, size_t nameOffset,
                         const char* name, sinew_memory_arena* arena);

// Connection editing, for tools.
bool DisconnectDag2Input(sinew_dag2& dag, sinew_dag2_node* node, int32_t inputIndex);
/// Disconnects every input that reads the output, within the scope that can see it.
bool DisconnectDag2Output(sinew_dag2& dag, sinew_dag2_node* node, int32_t outputIndex);
/// After the graph's node array was reordered: old index i is now permutation[i]. Recurses into subnodes.
void RemapDag2NodeIndices(sinew_dag2& dag, sinew_dag2_node* node, const int32_t* permutation);

/// The graphs of a loaded file, their node data brought to this library's layouts. Null, with a warning, when the file
/// holds no graphs. A file in an older layout is converted once and the copy kept with the file.
sinew_dag2_info* GetDag2Info(sinew_file* file);

/// The bytes that node data needs in its registered layout: 0 when it has that layout already. With a destination,
/// the data is converted there and the variant pointed at the copy.
int32_t ConvertDag2NodeData(Variant& nodeData, void* destination);

}  // namespace sinew
