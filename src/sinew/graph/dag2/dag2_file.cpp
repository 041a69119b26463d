#include "sinew/core/memory.h"
#include "sinew/file/file.h"
#include "sinew/file/load/file_info_validation.h"
#include "sinew/file/load/tree_validation.h"
#include "sinew/file/tree_conversion.h"
#include "sinew/graph/dag2/node_registry.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;
constexpr size_t kNodeDataAlignment = 8;

size_t AlignNodeData(size_t size) {
    return (size + kNodeDataAlignment - 1) / kNodeDataAlignment * kNodeDataAlignment;
}

template <class Visit>
void ForEachNode(const sinew_dag2_info& info, Visit visit) {
    for (sinew_dag2* dag : info.DAGs) {
        if (!dag) continue;
        for (sinew_dag2_node* node : dag->Nodes) {
            if (node) visit(*node);
        }
    }
}

const char* MarkerName(const TypeDefinition* type) {
    return type && type->Type != MemberType::EndMember ? type->Name.Get() : nullptr;
}

/// The root and every node's data in the current layouts, in one block that the file keeps.
sinew_dag2_info* ConvertFileRoot(sinew_file* file, const Variant& root, uint32_t tag) {
    if (!root.Object || !CheckFileTree(file) ||
        !Require(file->Header->StringDatabaseCRC == 0, kOrigin, "Header->StringDatabaseCRC == 0") ||
        !Require(root.Type && root.Type->Type != MemberType::EndMember, kOrigin, "File has a type tree")) {
        return nullptr;
    }
    LogWarning(kOrigin,
               "File has run-time type tag of 0x%x, which doesn't match this version of Sinew (0x%x).  Automatic "
               "conversion will be attempted.",
               tag, kDag2TypeTag);
    // A layout that is no graph collection at all is not converted.
    Variant member;
    if (!FindMatchingMember(root.Type, nullptr, "DAGs", member) || !member.Type->ReferenceType ||
        !FindMatchingMember(member.Type->ReferenceType, nullptr, "Nodes", member)) {
        return nullptr;
    }
    // Converting once on the side tells how much the node data will need.
    const size_t treeSize = AlignNodeData(GetConvertedTreeSize(root.Type, root.Object, Dag2InfoType));
    Owned<void> trial(ConvertTreeToNewMemory(root.Type, root.Object, Dag2InfoType));
    if (!trial) return nullptr;
    size_t size = treeSize;
    ForEachNode(*static_cast<sinew_dag2_info*>(trial.get()),
                [&](sinew_dag2_node& node) { size += AlignNodeData(ConvertDag2NodeData(node.NodeData, nullptr)); });
    trial.reset();

    auto* buffer = static_cast<uint8_t*>(Allocate(size, 4));
    if (!buffer) {
        LogError(kOrigin, "GetDag2Info: Unable to allocate a buffer of %d bytes for conversion",
                 static_cast<int32_t>(size));
        return nullptr;
    }
    ConvertTree(root.Type, root.Object, Dag2InfoType, buffer);
    auto* info = reinterpret_cast<sinew_dag2_info*>(buffer);
    size_t used = treeSize;
    ForEachNode(*info, [&](sinew_dag2_node& node) {
        const size_t needed = AlignNodeData(ConvertDag2NodeData(node.NodeData, nullptr));
        if (needed == 0 || used + needed > size) return;
        ConvertDag2NodeData(node.NodeData, buffer + used);
        used += needed;
    });
    file->ConversionBuffer = buffer;
    file->CheckedRootType = Dag2InfoType;
    return info;
}

/// Stored markers are never trusted: each is worked out again from its layout's name. Node data whose layout is not
/// the registered one for its name is let go, as nothing could read it safely.
void MarkNodeTypes(sinew_dag2_info& info) {
    ForEachNode(info, [](sinew_dag2_node& node) {
        if (!node.NodeData.Type || !node.NodeData.Object) return;
        const int32_t index = FindDag2NodeTypeIndex(MarkerName(node.NodeData.Type));
        if (index < 0) {
            // A type that nothing registered: its stored marker must not pass for one of ours, so it says "none".
            // Data that cannot even hold a marker takes no part at all.
            if (node.NodeData.Type->Type == MemberType::Int32Member) {
                StoreUnaligned(node.NodeData.Object.Get(), int32_t{-1});
            } else {
                node.NodeData = {};
            }
            return;
        }
        if (!DataTypesAreEqual(node.NodeData.Type, GetDag2NodeType(MarkerName(node.NodeData.Type)))) {
            LogWarning(kOrigin, "Node %s has node data of type %s in a layout that this version cannot read",
                       node.Name ? node.Name.Get() : "", MarkerName(node.NodeData.Type));
            node.NodeData = {};
            return;
        }
        StoreUnaligned(node.NodeData.Object.Get(), index);
    });
}

/// A source that the file itself resolved brings its animations with it: they are checked as those of any file are,
/// and a source whose contents fail is left for the application to resolve.
void CheckStoredSources(sinew_dag2_info& info) {
    for (sinew_dag2* dag : info.DAGs) {
        for (sinew_dag2_source* source : dag ? dag->Sources : RefArray<sinew_dag2_source>{}) {
            if (source && source->CachedSource && !FileInfoIsValid(*source->CachedSource))
                source->CachedSource = nullptr;
        }
    }
}

}  // namespace

int32_t ConvertDag2NodeData(Variant& nodeData, void* destination) {
    if (!RequireNotNull(nodeData.Type, LogOrigin::BlendDag, "Variant.Type")) return 0;
    const char* marker = MarkerName(nodeData.Type);
    const TypeDefinition* registered = marker ? GetDag2NodeType(marker) : nullptr;
    if (!RequireNotNull(registered, LogOrigin::BlendDag, "RealType")) return 0;
    if (DataTypesAreEqual(nodeData.Type, registered) || !nodeData.Object) return 0;
    const auto size = static_cast<int32_t>(GetConvertedTreeSize(nodeData.Type, nodeData.Object, registered));
    if (destination) {
        ConvertTree(nodeData.Type, nodeData.Object, registered, destination);
        nodeData = {registered, destination};
    }
    return size;
}

sinew_dag2_info* GetDag2Info(sinew_file* file) {
    if (!RequireNotNull(file, kOrigin, "File")) return nullptr;
    Variant root;
    GetDataTreeFromFile(file, &root);
    const uint32_t tag = GetFileTypeTag(file);
    if ((tag & kDag2TypeTagBits) != kDag2TypeTagBits) {
        LogWarning(kOrigin, "File has run-time type tag of 0x%x, which doesn't look like a DAG.", tag);
        return nullptr;
    }
    sinew_dag2_info* info;
    if (tag == kDag2TypeTag) {
        info = static_cast<sinew_dag2_info*>(GetFileRootAs(file, Dag2InfoType, kDag2TypeTag));
    } else if (file->ConversionBuffer) {
        info = file->CheckedRootType == Dag2InfoType ? static_cast<sinew_dag2_info*>(file->ConversionBuffer) : nullptr;
    } else {
        info = ConvertFileRoot(file, root, tag);
    }
    // For a graph file, the checks of file info are those of its stored sources.
    if (info && !file->FileInfoIsChecked) {
        CheckStoredSources(*info);
        file->FileInfoIsChecked = true;
    }
    if (info) MarkNodeTypes(*info);
    return info;
}

}  // namespace sinew
