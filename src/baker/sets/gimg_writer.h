#pragma once

#include "baker/sets/set.h"

namespace baker {

/// A mesh with one material. It borrows its patches.
struct GimgMeshSource {
    std::string materialType;
    std::vector<MaterialMap> maps;
    std::vector<const Patch*> patches;
};

struct GimgModelSource {
    std::string name;  ///< Its ending chooses the shader.
    std::vector<GimgMeshSource> meshes;
};

/// The bytes of a .gimg file: see docs/formats/gimg.md.
std::vector<uint8_t> EncodeGimg(std::span<const GimgModelSource> models);

}  // namespace baker
