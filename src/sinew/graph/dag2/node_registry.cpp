#include "sinew/graph/dag2/node_registry.h"

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/strings.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

struct Registry {
    int32_t count = kDag2BuiltInTypeCount;
    const TypeDefinition* types[kDag2NodeTypeCapacity] = {
        Dag2SubgraphDataType,    Dag2PoseAnimSourceDataType, Dag2BlendDataType,     Dag2ScalarSourceDataType,
        Dag2ScaleOffsetDataType, Dag2SequenceDataType,       Dag2TrackmaskDataType, Dag2SelectionDataType,
        Dag2TimeShiftDataType,   Dag2CallbackDataType,
    };
};

constinit Registry registry;

const char* MarkerOf(const TypeDefinition* type) {
    return type && type->Type != MemberType::EndMember ? type->Name.Get() : nullptr;
}

/// Computed on first use: a string-comparison callback installed by then decides the match.
int32_t CachedIndexOf(Dag2NodeKind kind) {
    static int32_t indices[kDag2BuiltInTypeCount] = {-2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
    int32_t& index = indices[static_cast<int32_t>(kind)];
    if (index == -2) index = FindDag2NodeTypeIndex(GetDag2NodeKindMarker(kind));
    return index;
}

int32_t MarkerValue(const sinew_dag2_node& node) {
    return LoadUnaligned<int32_t>(node.NodeData.Object.Get());
}

}  // namespace

int32_t FindDag2NodeTypeIndex(const char* markerName) {
    for (int32_t index = 0; index < registry.count; ++index) {
        const char* marker = MarkerOf(registry.types[index]);
        if (marker && markerName && StringsAreEqualLowercaseOrCallback(marker, markerName)) return index;
    }
    return -1;
}

const TypeDefinition* GetDag2NodeType(const char* markerName) {
    if (!RequireNotNull(markerName, kOrigin, "Marker")) return nullptr;
    const int32_t index = FindDag2NodeTypeIndex(markerName);
    if (!RequireIndex(index, registry.count, kOrigin, "Idx")) return nullptr;
    return registry.types[index];
}

int32_t GetDag2NodeTypeCount() {
    return registry.count;
}

bool RegisterDag2NodeType(const TypeDefinition* type) {
    if (!RequireNotNull(type, kOrigin, "Type")) return false;
    const char* marker = MarkerOf(type);
    if (!marker || FindDag2NodeTypeIndex(marker) >= 0) return false;
    if (!Require(registry.count < kDag2NodeTypeCapacity, kOrigin, "TypeCount < kDag2NodeTypeCapacity")) return false;
    registry.types[registry.count++] = type;
    return true;
}

const TypeDefinition* GetDag2NodeKindType(Dag2NodeKind kind) {
    return registry.types[static_cast<int32_t>(kind)];
}

const char* GetDag2NodeKindMarker(Dag2NodeKind kind) {
    return MarkerOf(GetDag2NodeKindType(kind));
}

void* GetDag2NodeDataOfKind(const sinew_dag2_node* node, Dag2NodeKind kind, SourceLocation where) {
    if (!RequireNotNull(node, kOrigin, "Node", where)) return nullptr;
    if (!node->NodeData.Type || !node->NodeData.Object) return nullptr;
    return MarkerValue(*node) == CachedIndexOf(kind) ? node->NodeData.Object.Get() : nullptr;
}

bool GetDag2NodeKind(const sinew_dag2_node& node, Dag2NodeKind& kind) {
    if (!node.NodeData.Type || !node.NodeData.Object) return false;
    const int32_t marker = MarkerValue(node);
    if (marker < 0 || marker >= kDag2BuiltInTypeCount) return false;
    kind = static_cast<Dag2NodeKind>(marker);
    return CachedIndexOf(kind) == marker;
}

sinew_dag2_node* CreateDag2Node(sinew_dag2& dag, Dag2NodeKind kind, int32_t inputCount, int32_t outputCount,
                                sinew_memory_arena* arena) {
    const TypeDefinition* type = GetDag2NodeKindType(kind);
    AggrAllocator aggr;
    InitializeAggrAlloc(aggr);
    SetAggrClearToZero(aggr);
    sinew_dag2_node* node;
    Ptr<sinew_dag2_node>* nodes;
    void* data;
    const auto owner = AggrAllocPtr(aggr, node);
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_dag2_node::InputEdges, inputCount);
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_dag2_node::OutputEdges, outputCount);
    AggrAllocPtr(aggr, nodes, static_cast<size_t>(dag.Nodes.Count) + 1);
    AggrAllocPtr(aggr, data, static_cast<size_t>(GetTotalObjectSize(type)));
    if (!EndAggrToArena(aggr, arena)) return nullptr;

    node->ExternalInputEdgeCount = inputCount;
    node->ExternalOutputEdgeCount = outputCount;
    node->ParentIndex = -1;
    for (sinew_dag2_input_edge& input : node->InputEdges) input.InputNodeIndex = input.ConnectedOutput = -1;

    for (int32_t index = 0; index < dag.Nodes.Count; ++index) nodes[index] = dag.Nodes[index];
    nodes[dag.Nodes.Count] = node;
    dag.Nodes = {dag.Nodes.Count + 1, nodes};

    StoreUnaligned(data, FindDag2NodeTypeIndex(GetDag2NodeKindMarker(kind)));
    node->NodeData = {type, data};
    return node;
}

void SetDag2Input(sinew_dag2_node& node, int32_t index, const char* name, Dag2ParameterType type) {
    node.InputEdges[index].EdgeName = name;
    node.InputEdges[index].ParameterType = type;
}

void SetDag2Output(sinew_dag2_node& node, int32_t index, const char* name, Dag2ParameterType type) {
    node.OutputEdges[index].EdgeName = name;
    node.OutputEdges[index].ParameterType = type;
}

}  // namespace sinew
