#pragma once

#include <string_view>

#include "engine/render/shaders/material_shader_assembly.h"
#include "game/services/engine_names.h"

namespace tavrolo {

using MaterialRequest = MaterialShaderAssembly::Description;

/// The file names of a material's maps; empty for one that it lacks. Of two of a kind, the later counts.
struct MaterialMaps {
    explicit MaterialMaps(const MaterialRequest& request);

    String diffuse;
    String lightmap;
    String normal;
};

/// Where a map lies in a folder. Models may name ".timg" pictures, which are kept as ".tga".
String MakeMapPath(std::string_view folder, String fileName);

/// Never null: "missing_texture" stands in for a map that is absent.
Ref<Texture> LoadDiffuseMap(const MaterialRequest& request, std::string_view folder);

/// The map that the material names, or else the picture named after the mesh; null when there is neither.
Ref<Texture> LoadLightmap(const MaterialRequest& request, std::string_view folder);

/// The folder below which the dancers' pictures lie, in "hi" and "lo" folders: the dressing room makes it the folder
/// of the maps, and dressing a character reads from it.
inline constexpr std::string_view CharacterTexturePath = "[TEXP]/";

/// Gives a textured material, lightmapped if it can be, to every mesh that no later callback claims.
class ShaderUtility {
public:
    /// `Init` also registers the game's shaders.
    static void Init();
    static void Deinit();

    /// The folder of the maps. Set it before loading a model; any thread may.
    static void SetTexturePath(String folder);
    static String GetTexturePath();
};

}  // namespace tavrolo
