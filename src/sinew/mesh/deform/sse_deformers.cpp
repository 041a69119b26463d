#include <array>

#include "sinew/mesh/deform/deformer_registry.h"

#ifdef __SSE__

#include "sinew/core/log.h"
#include "sinew/mesh/deform/sse_deform_routines.h"
#include "sinew/mesh/vertex_layouts.h"

namespace sinew {
namespace {

using enum BoneInfluence;
using enum DeformationKind;

template <template <BoneInfluence, DeformationKind, bool> typename Routine, BoneInfluence Influence,
          DeformationKind Kind>
constexpr sinew_deformer_entry Row(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout) {
    return {.Kind = Kind,
            .DirectRoutine = Routine<Influence, Kind, false>::Run,
            .IndexedRoutine = Routine<Influence, Kind, true>::Run,
            .SourceLayout = sourceLayout,
            .DestLayout = destLayout,
            .IsAccelerated = true};
}

template <template <BoneInfluence, DeformationKind, bool> typename Routine>
constexpr std::array<sinew_deformer_entry, 12> kRows = {
    Row<Routine, OneBone, PositionNormal>(layout::PI1NUV2, layout::PNUV2),
    Row<Routine, OneBone, PositionNormalTangent>(layout::PI1NTUV3, layout::PNTUV2),
    Row<Routine, OneBone, PositionNormalTangentBinormal>(layout::PI1NTBUV2, layout::PNTBUV2),
    Row<Routine, TwoWeights, PositionNormal>(layout::PW2NUV2, layout::PNUV2),
    Row<Routine, TwoWeights, PositionNormalTangent>(layout::PW2NTUV2, layout::PNTUV2),
    Row<Routine, TwoWeights, PositionNormalTangentBinormal>(layout::PW2NTBUV2, layout::PNTBUV2),
    Row<Routine, FourWeights, PositionNormal>(layout::PW4NUV2, layout::PNUV2),
    Row<Routine, FourWeights, PositionNormalTangent>(layout::PW4NTUV2, layout::PNTUV2),
    Row<Routine, FourWeights, PositionNormalTangentBinormal>(layout::PW4NTBUV2, layout::PNTBUV2),
    Row<Routine, Rigid, PositionNormal>(layout::PNUV2, layout::PNUV2),
    Row<Routine, Rigid, PositionNormalTangent>(layout::PNTUV2, layout::PNTUV2),
    Row<Routine, Rigid, PositionNormalTangentBinormal>(layout::PNTBUV2, layout::PNTBUV2),
};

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
