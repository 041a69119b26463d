#include <algorithm>

#include "sinew/core/memory_arena.h"
#include "sinew/core/strings.h"
#include "sinew/graph/dag2/node_operations.h"
#include "sinew/graph/dag2/nodes.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::BlendDag;

const Array<sinew_dag2_scalar_source_edge>& Entries(const Dag2Node& node) {
    return node.NodeData<sinew_dag2_scalar_source_data>().Edges;
}

float* Values(const Dag2Node& node) {
    return static_cast<float*>(node.state);
}

bool HasState(const Dag2Node& node) {
    return RequireNotNull(node.state, kOrigin, "Instance.InstanceData");
}

float Clamp(float least, float value, float most) {
    if (least > value) return least;
    if (most < value) return most;
    return value;
}

size_t StateSize(const sinew_dag2_node& node, const sinew_model*) {
    // One value for each entry: a file's output count may claim more.
    return sizeof(float) * Dag2NodeDataOf<sinew_dag2_scalar_source_data>(node).Edges.size();
}

bool Init(const Dag2Node& node) {
    if (!HasState(node)) return false;
    const auto& entries = Entries(node);
    for (int32_t index = 0; index < entries.Count; ++index) Values(node)[index] = entries[index].Current;
    return true;
}

bool Release(const Dag2Node& node) {
    return HasState(node);
}

bool Store(const Dag2Node& node) {
    if (!HasState(node)) return false;
    const auto& entries = Entries(node);
    for (int32_t index = 0; index < entries.Count; ++index) entries[index].Current = Values(node)[index];
    return true;
}

float SampleScalar(const Dag2Node& node, int32_t onOutput, float) {
    const int32_t count = std::min(node.node.ExternalOutputEdgeCount, Entries(node).Count);
    if (!HasState(node) || !RequireIndex(onOutput, count, kOrigin, "OnOutput")) return 0;
    return Values(node)[onOutput];
}

bool SetFloat(const Dag2Node& node, const char* name, float value) {
    if (!HasState(node) || !StringBeginsWithLowercase(name, "Current")) return false;
    const auto& entries = Entries(node);
    int32_t index;
    if (GetDag2ParamIndex(name, index)) {
        if (!RequireIndex(index, entries.Count, kOrigin, "Index")) return false;
        Values(node)[index] = Clamp(entries[index].Min, value, entries[index].Max);
        return true;
    }
    if (!StringsAreEqualLowercaseOrCallback(name, "Current")) return false;
    for (index = 0; index < entries.Count; ++index) {
        Values(node)[index] = Clamp(entries[index].Min, value, entries[index].Max);
    }
    return true;
}

bool GetFloat(const Dag2Node& node, const char* name, float* value) {
    int32_t index;
    if (!HasState(node) || !StringBeginsWithLowercase(name, "Current") || !GetDag2ParamIndex(name, index) ||
        !RequireIndex(index, Entries(node).Count, kOrigin, "Index")) {
        return false;
    }
    *value = Values(node)[index];
    return true;
}

}  // namespace

const Dag2NodeOperations kScalarSourceOperations = {
    .StateSize = StateSize,
    .Init = Init,
    .Release = Release,
    .Store = Store,
    .SampleScalar = SampleScalar,
    .SetFloat = SetFloat,
    .GetFloat = GetFloat,
};

sinew_dag2_node* CreateDag2ScalarSourceNode(sinew_dag2& dag, sinew_memory_arena* arena, int32_t outputCount) {
    if (!Require(outputCount >= 0, kOrigin, "OutputCount >= 0")) return nullptr;
    auto* entries = static_cast<sinew_dag2_scalar_source_edge*>(
        MemoryArenaPush(arena, static_cast<ptrdiff_t>(sizeof(sinew_dag2_scalar_source_edge)) * outputCount));
    if (outputCount > 0 && !entries) return nullptr;
    sinew_dag2_node* node = CreateDag2Node(dag, Dag2NodeKind::ScalarSource, 0, outputCount, arena);
    if (!node) return nullptr;
    for (int32_t index = 0; index < outputCount; ++index) {
        SetDag2Output(*node, index, "Output", Dag2ParameterType::Float);
        entries[index] = {0, 1, 0};
    }
    Dag2NodeDataOf<sinew_dag2_scalar_source_data>(*node).Edges = {outputCount, entries};
    return node;
}

sinew_dag2_scalar_source_data* GetDag2ScalarSourceNodeData(const sinew_dag2_node* node) {
    return static_cast<sinew_dag2_scalar_source_data*>(GetDag2NodeDataOfKind(node, Dag2NodeKind::ScalarSource));
}

}  // namespace sinew
