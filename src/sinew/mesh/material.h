#pragma once

/// Materials form a graph, cycles allowed: each may carry a texture and name others through maps, which the art tool
/// labels with a usage. The searches here give null when they find nothing, and accept a null material.

#include "sinew/texture/texture.h"

namespace sinew {

struct sinew_material;

struct sinew_material_map {
    StringPtr Usage;
    Ptr<sinew_material> Map;
};

struct sinew_material {
    StringPtr Name;
    Array<sinew_material_map> Maps;
    Ptr<sinew_texture> Texture;
    Variant ExtendedData;
};

extern const TypeDefinition MaterialType[5];

inline constexpr TypeDefinition MaterialMapType[] = {
    member::String("Usage"),
    member::Reference("Map", MaterialType),
    member::End(),
};
static_assert(Describes<sinew_material_map>(MaterialMapType));

inline constexpr TypeDefinition MaterialType[5] = {
    member::String("Name"),
    member::Array("Maps", MaterialMapType),
    member::Reference("Texture", TextureType),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_material>(MaterialType));

enum class TexturePurpose : int32_t {
    AmbientColor = 1,
    DiffuseColor,
    SpecularColor,
    SelfIllumination,
    Opacity,
    Bump,
    Reflection,
    Refraction,
    Displacement,
};

/// The material itself if it has a texture, else the first such that a depth-first search of its maps meets.
const sinew_material* FindTexturedMaterial(const sinew_material* material);
sinew_texture* GetMaterialTexture(const sinew_material* material);

/// The same from the first of the material's own maps that fits and leads to a texture. Usages ignore case.
const sinew_material* FindTexturedMaterialByUsage(const sinew_material* material, const char* usage);
sinew_texture* GetMaterialTextureByUsage(const sinew_material* material, const char* usage);
sinew_texture* GetMaterialTextureByPurpose(const sinew_material* material, TexturePurpose purpose);

bool UsageHasPurpose(const char* usage, TexturePurpose purpose);

}  // namespace sinew
