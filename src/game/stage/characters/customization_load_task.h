#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "game/stage/characters/character.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {

/// One outfit on its way to one character. `Run` does the slow work and may be on any thread; `HandOver` is for the
/// thread that owns the character. A piece that cannot be loaded leaves its slot empty.
class CustomizationLoadTask : NonCopyable {
public:
    /// The character has a model. Cancel the task before either goes.
    CustomizationLoadTask(Character& character, const CustomizationOptions& options);

    void Run();
    /// After `Run`. Does nothing once cancelled.
    void HandOver();

    /// Any thread may call.
    void Cancel() { cancelled = true; }
    bool IsFor(const Character& other) const { return character == &other; }

private:
    using ColorConfig = CustomizationConfig::ColorConfig;

    struct Piece {
        std::unique_ptr<ModelMesh> mesh;
        MeshData data;
    };

    /// Null when the options choose what the wardrobe lacks.
    const ColorConfig* FindColoring(Slot slot) const;
    void BuildSlot(Slot slot, SinewFile& file);
    Ref<ShaderMaterial> CreateMaterial(const MaterialRequest& request, Slot slot);
    /// Its picture is read at the end of `Run`. Null for a missing file.
    Ref<Texture> RequestMap(const String& fileName);
    Ref<Texture> RequestRamp(const char* kind);

    Character* character;
    CustomizationOptions options;
    MaterialRequest description;
    String textureFolder;
    std::array<Ref<SinewFile>, kSlotCount> slotFiles;
    std::vector<Piece> pieces;
    std::vector<Ref<Texture>> stubs;
    std::atomic<bool> cancelled = false;
};

}  // namespace tavrolo
