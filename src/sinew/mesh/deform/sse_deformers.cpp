#include <array>
#include <iterator>
#include <utility>

#include "sinew/mesh/deform/deformer_registry.h"

#ifdef __SSE__

#include "sinew/core/log.h"
#include "sinew/mesh/deform/sse_deform_routines.h"
#include "sinew/mesh/vertex_layouts.h"

namespace sinew {
namespace {

using enum BoneInfluence;
using enum DeformationKind;

/// The rows in the registry's order: each influence, and within it each kind, with the layouts that they read and
/// write.
constexpr BoneInfluence kInfluences[] = {OneBone, TwoWeights, FourWeights, Rigid};
constexpr DeformationKind kKinds[] = {PositionNormal, PositionNormalTangent, PositionNormalTangentBinormal};
constexpr const TypeDefinition* kDestLayouts[] = {layout::PNUV2, layout::PNTUV2, layout::PNTBUV2};
constexpr const TypeDefinition* kSourceLayouts[][3] = {
    {layout::PI1NUV2, layout::PI1NTUV3, layout::PI1NTBUV2},
    {layout::PW2NUV2, layout::PW2NTUV2, layout::PW2NTBUV2},
    {layout::PW4NUV2, layout::PW4NTUV2, layout::PW4NTBUV2},
    {layout::PNUV2, layout::PNTUV2, layout::PNTBUV2},
};
constexpr size_t kRowCount = std::size(kInfluences) * std::size(kKinds);

template <template <BoneInfluence, DeformationKind, bool> typename Routine, size_t I>
constexpr sinew_deformer_entry Row() {
    constexpr BoneInfluence kInfluence = kInfluences[I / 3];
    constexpr DeformationKind kKind = kKinds[I % 3];
    return {.Kind = kKind,
            .DirectRoutine = Routine<kInfluence, kKind, false>::Run,
            .IndexedRoutine = Routine<kInfluence, kKind, true>::Run,
            .SourceLayout = kSourceLayouts[I / 3][I % 3],
            .DestLayout = kDestLayouts[I % 3],
            .IsAccelerated = true};
}

template <template <BoneInfluence, DeformationKind, bool> typename Routine, size_t... I>
constexpr std::array<sinew_deformer_entry, kRowCount> MakeRows(std::index_sequence<I...>) {
    return {Row<Routine, I>()...};
}

template <template <BoneInfluence, DeformationKind, bool> typename Routine>
constexpr std::array<sinew_deformer_entry, kRowCount> kRows = MakeRows<Routine>(std::make_index_sequence<kRowCount>());

}  // namespace

void DeformerRegistry::InstallAcceleratedDeformers() {
    AddDeformers(kRows<SSEDeformRoutine>);
}

std::span<const sinew_deformer_entry> PlainAcceleratedRows() {
    return kRows<PlainSSEDeformRoutine>;
}

void ReportBypassedSSERoutine(bool matricesAligned, bool sourceAligned, bool destAligned) {
    LogError(LogOrigin::Deformer,
             "SSE routine bypassed because the following pointers were not aligned: %s%s%s"
             "  (this message will only appear once)",
             matricesAligned ? "" : "MatrixBuffer4x4 ", sourceAligned ? "" : "SourceVertices ",
             destAligned ? "" : "DestVertices ");
}

}  // namespace sinew

#else

void sinew::DeformerRegistry::InstallAcceleratedDeformers() {}

#endif
