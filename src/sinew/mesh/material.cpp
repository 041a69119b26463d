#include "sinew/mesh/material.h"

#include "sinew/core/strings.h"

namespace sinew {
namespace {

/// What exporters call each purpose, in Latin-1.
constexpr struct {
    TexturePurpose purpose;
    const char* names[7];
} kUsages[] = {
    {TexturePurpose::AmbientColor, {"Ambient Color", "Umgebungsfarbe", "BaseColor", "ambience", "ambient"}},
    {TexturePurpose::DiffuseColor, {"color", "Diffuse Color", "RenderMaterial", "Streufarben", "BaseColor", "diffuse"}},
    {TexturePurpose::SpecularColor,
     {"specularColor", "Specular Color", "Specular Level", "Glanzfarben", "Glanzfarbenst\344rke", "Specularity",
      "specular"}},
    {TexturePurpose::SelfIllumination, {"incandescence", "Self-Illumination", "Luminosity", "radiance"}},
    {TexturePurpose::Opacity, {"Opacity", "Transparency"}},
    {TexturePurpose::Bump, {"normalCamera", "Bump", "Relief", "3D-Verschiebung", "normspec"}},
    {TexturePurpose::Reflection, {"Reflection", "Reflexion", "ReflectionImage", "reflectivity"}},
    {TexturePurpose::Refraction, {"Refraction", "Refraktion", "RefractionImage", "index_of_refraction"}},
    {TexturePurpose::Displacement, {"Displacement"}},
};

/// The materials that a search is inside of, innermost first.
struct SearchPath {
    const sinew_material* material;
    const SearchPath* outer;
};

const sinew_material* Search(const sinew_material* material, const SearchPath* outer) {
    if (!material || material->Texture) return material;
    for (const SearchPath* step = outer; step; step = step->outer) {
        if (step->material == material) return nullptr;
    }
    const SearchPath path{material, outer};
    for (const sinew_material_map& map : material->Maps) {
        if (const sinew_material* found = Search(map.Map, &path)) return found;
    }
    return nullptr;
}

template <class Fits>
const sinew_material* SearchMaps(const sinew_material* material, Fits fits) {
    if (!material) return nullptr;
    for (const sinew_material_map& map : material->Maps) {
        if (!fits(map.Usage)) continue;
        if (const sinew_material* found = FindTexturedMaterial(map.Map)) return found;
    }
    return nullptr;
}

sinew_texture* TextureOf(const sinew_material* material) {
    return material ? material->Texture.Get() : nullptr;
}

}  // namespace

const sinew_material* FindTexturedMaterial(const sinew_material* material) {
    return Search(material, nullptr);
}

sinew_texture* GetMaterialTexture(const sinew_material* material) {
    return TextureOf(FindTexturedMaterial(material));
}

const sinew_material* FindTexturedMaterialByUsage(const sinew_material* material, const char* usage) {
    return SearchMaps(material, [=](const char* mapUsage) { return StringsAreEqualLowercase(mapUsage, usage); });
}

sinew_texture* GetMaterialTextureByUsage(const sinew_material* material, const char* usage) {
    return TextureOf(FindTexturedMaterialByUsage(material, usage));
}

sinew_texture* GetMaterialTextureByPurpose(const sinew_material* material, TexturePurpose purpose) {
    return TextureOf(SearchMaps(material, [=](const char* usage) { return UsageHasPurpose(usage, purpose); }));
}

bool UsageHasPurpose(const char* usage, TexturePurpose purpose) {
    for (const auto& row : kUsages) {
        if (row.purpose != purpose) continue;
        for (const char* name : row.names) {
            if (name && StringsAreEqualLowercase(name, usage)) return true;
        }
    }
    return false;
}

}  // namespace sinew
