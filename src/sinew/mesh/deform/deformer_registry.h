#pragma once

#include <array>
#include <span>

#include "sinew/mesh/deform/mesh_deformer.h"

namespace sinew {

/// The deformation routines, in the order in which they are tried: the accelerated ones for exact layouts, the
/// generic ones that copy any tail, then those that move the texture coordinates ahead of the tangent.
class DeformerRegistry {
public:
    explicit DeformerRegistry(bool useSSE);

    /// Takes the first entry that fits. Layouts match by the shape of their members, whatever the names.
    bool FindDeformer(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout, DeformationKind kind,
                      bool allowPartialTail, sinew_mesh_deformer& deformer) const;

    std::span<const sinew_deformer_entry> Entries() const { return {entries.data(), entryCount}; }

private:
    void AddDeformer(const sinew_deformer_entry& entry);
    void AddDeformers(std::span<const sinew_deformer_entry> newEntries);
    void InstallAcceleratedDeformers();
    void InstallGenericDeformers();

    std::array<sinew_deformer_entry, 64> entries{};
    size_t entryCount = 0;
};

/// Turns layout::PNTUV2 vertices into layout::PNUV2T ones, in place.
void SwapTangentAndTextureCoordinates(int32_t vertexCount, void* deformedVerts, int32_t destVertexSize);

}  // namespace sinew
