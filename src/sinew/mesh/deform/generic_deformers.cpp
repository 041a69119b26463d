#include "sinew/core/log.h"
#include "sinew/mesh/deform/deformer_registry.h"
#include "sinew/mesh/deform/generic_deform_routines.h"
#include "sinew/mesh/vertex_layouts.h"

namespace sinew {
namespace {

using enum BoneInfluence;
using enum DeformationKind;

template <BoneInfluence Influence, DeformationKind Kind>
constexpr sinew_deformer_entry Row(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout) {
    return {.Kind = Kind,
            .DirectRoutine = GenericDeformRoutine<Influence, Kind, false>::Run,
            .IndexedRoutine = GenericDeformRoutine<Influence, Kind, true>::Run,
            .SourceLayout = sourceLayout,
            .DestLayout = destLayout,
            .CanCopyTail = true,
            .CanCopyPartialTail = true};
}

constexpr sinew_deformer_entry kRows[] = {
    Row<OneBone, PositionNormal>(layout::PI1N, layout::PN),
    Row<OneBone, PositionNormalTangent>(layout::PI1NT, layout::PNT),
    Row<OneBone, PositionNormalTangentBinormal>(layout::PI1NTB, layout::PNTB),
    Row<TwoWeights, PositionNormal>(layout::PW2N, layout::PN),
    Row<TwoWeights, PositionNormalTangent>(layout::PW2NT, layout::PNT),
    Row<TwoWeights, PositionNormalTangentBinormal>(layout::PW2NTB, layout::PNTB),
    Row<FourWeights, PositionNormal>(layout::PW4N, layout::PN),
    Row<FourWeights, PositionNormalTangent>(layout::PW4NT, layout::PNT),
    Row<FourWeights, PositionNormalTangentBinormal>(layout::PW4NTB, layout::PNTB),
    Row<Rigid, PositionNormal>(layout::PN, layout::PN),
    Row<Rigid, PositionNormalTangent>(layout::PNT, layout::PNT),
    Row<Rigid, PositionNormalTangentBinormal>(layout::PNTB, layout::PNTB),
};

}  // namespace

void DeformerRegistry::InstallGenericDeformers() {
    AddDeformers(kRows);
    for (const TypeDefinition* sourceLayout : {layout::PI1NTUV3, layout::PW2NTUV2, layout::PW4NTUV2}) {
        sinew_mesh_deformer swapped;
        if (!FindDeformer(sourceLayout, layout::PNTUV2, PositionNormalTangent, false, swapped)) continue;
        swapped.SourceLayout = sourceLayout;
        swapped.DestLayout = layout::PNUV2T;
        swapped.FinishRoutine = SwapTangentAndTextureCoordinates;
        swapped.CanCopyTail = swapped.CanCopyPartialTail = false;
        AddDeformer(swapped);
    }
}

void SwapTangentAndTextureCoordinates(int32_t vertexCount, void* deformedVerts, int32_t destVertexSize) {
    constexpr size_t kTangentOffset = sizeof(float[6]);
    if (!RequireNotNull(deformedVerts, LogOrigin::Deformer, "DeformedVerts")) return;
    uint8_t* vertex = static_cast<uint8_t*>(deformedVerts);
    for (int32_t i = 0; i < vertexCount; ++i, vertex += destVertexSize) {
        float before[5];
        std::memcpy(before, vertex + kTangentOffset, sizeof before);
        const float after[5] = {before[3], before[4], before[0], before[1], before[2]};
        std::memcpy(vertex + kTangentOffset, after, sizeof after);
    }
}

}  // namespace sinew
