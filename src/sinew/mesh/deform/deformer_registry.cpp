#include "sinew/mesh/deform/deformer_registry.h"

#include <algorithm>
#include <optional>

#include "sinew/core/log.h"

namespace sinew {
namespace {

constexpr int32_t kDwordSize = 4;

/// Bytes of the members that both tails begin with.
int32_t CommonSize(const TypeDefinition* a, const TypeDefinition* b) {
    int32_t size = 0;
    for (; a->Type != MemberType::EndMember && a->Type == b->Type; ++a, ++b) {
        const int32_t sizeInA = GetMemberTypeSize(*a), sizeInB = GetMemberTypeSize(*b);
        size += std::min(sizeInA, sizeInB);
        if (sizeInA != sizeInB) break;
    }
    return size;
}

/// How many words of tail the entry would copy; nothing if it cannot serve these layouts.
std::optional<int32_t> Fit(const sinew_deformer_entry& entry, const TypeDefinition* sourceLayout,
                           const TypeDefinition* destLayout, bool allowPartialTail) {
    if (!entry.CanCopyTail) {
        if (!DataTypesAreEqual(sourceLayout, entry.SourceLayout)) return {};
        if (!DataTypesAreEqual(destLayout, entry.DestLayout)) return {};
        return entry.TailCopyDwords;
    }
    const TypeDefinition* sourceTail = DataTypeBeginsWith(sourceLayout, entry.SourceLayout);
    const TypeDefinition* destTail = DataTypeBeginsWith(destLayout, entry.DestLayout);
    if (!sourceTail || !destTail) return {};

    const bool isWhole = GetTotalObjectSize(sourceTail) == GetTotalObjectSize(destTail);
    if (!isWhole && !(entry.CanCopyPartialTail && allowPartialTail)) return {};
    const int32_t size = isWhole ? GetTotalObjectSize(sourceTail) : CommonSize(sourceTail, destTail);
    if (size % kDwordSize != 0) return {};
    if (isWhole && !DataTypesAreEqual(sourceTail, destTail)) {
        LogWarning(LogOrigin::Deformer,
                   "Using deformer whose tail copy size matches, but whose layout may not be correct.");
    }
    return size / kDwordSize;
}

}  // namespace

DeformerRegistry::DeformerRegistry(bool useSSE) {
    if (useSSE) InstallAcceleratedDeformers();
    InstallGenericDeformers();
}

bool DeformerRegistry::FindDeformer(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout,
                                    DeformationKind kind, bool allowPartialTail, sinew_mesh_deformer& deformer) const {
    for (const sinew_deformer_entry& entry : Entries()) {
        if (entry.Kind != kind) continue;
        if (const auto tailDwords = Fit(entry, sourceLayout, destLayout, allowPartialTail)) {
            deformer = {entry, GetTotalObjectSize(sourceLayout), GetTotalObjectSize(destLayout)};
            deformer.TailCopyDwords = *tailDwords;
            return true;
        }
    }
    return false;
}

void DeformerRegistry::AddDeformer(const sinew_deformer_entry& entry) {
    if (entryCount < entries.size()) entries[entryCount++] = entry;
}

void DeformerRegistry::AddDeformers(std::span<const sinew_deformer_entry> newEntries) {
    for (const sinew_deformer_entry& entry : newEntries) AddDeformer(entry);
}

}  // namespace sinew
