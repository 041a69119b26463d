#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/data/files/memory_input_stream.h"
#include "engine/render/shaders/material_shader_assembly.h"
#include "game/stage/level/gimg/gimg_model.h"

namespace tavrolo {

/// Turns the bytes of a .gimg file (docs/formats/gimg.md) into models. Any thread may call.
class GimgImporter {
public:
    /// Appends the file's models. False, with nothing appended, for a file that could not be drawn safely.
    static bool Read(std::span<const uint8_t> bytes, GimgModels& models);

private:
    struct MaterialEntry {
        GimgBlendMode blendMode = GimgBlendMode::Opaque;
        MaterialShaderAssembly::Description description;
    };

    explicit GimgImporter(std::span<const uint8_t> bytes) : in(bytes) {}

    MaterialEntry ReadMaterial();
    std::unique_ptr<GimgModel> ReadModel();
    GimgMesh ReadMesh(const String& modelName);
    GimgSubMesh ReadSubMesh(const String& modelName, const String& meshName, uint32_t vertexCount);

    MemoryInputStream in;
    std::vector<MaterialEntry> materials;
};

}  // namespace tavrolo
