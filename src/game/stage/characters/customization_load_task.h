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

    /// Once cancelled, it stops at its next step and lets go of what it has built.
    void Run();
    /// After `Run`. Does nothing once cancelled.
    void HandOver();

    /// Any thread may call.
    void Cancel() { cancelled = true; }
    bool IsFor(const Character& other) const { return character == &other; }

private:
    using ColorConfig = CustomizationConfig::ColorConfig;

    struct TextureEntry {
        Ref<Texture> texture;
        /// Ramps are looked up at their ends, which must not wrap round.
        bool isRamp = false;
    };

    struct MeshEntry {
        std::unique_ptr<ModelMesh> instance;
        MeshData meshData;
    };

    /// Null when the options choose what the wardrobe lacks.
    const ColorConfig* FindColoring(Slot slot) const;
    /// With `colorConfig` and `skinColorConfig` chosen for the file's slot.
    void BuildSlot(SinewFile& file);
    /// The material of each mesh that `BuildSlot` instantiates.
    bool CreateMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader);
    /// Its picture is read at the end of `Run`. Null for a missing file.
    Ref<Texture> RequestMap(const String& fileName);
    Ref<Texture> RequestRamp(const char* kind);

    Character* character;
    /// The character's when the task was made.
    CustomizableModel* model;
    CustomizationOptions options;
    MaterialRequest description;
    MaterialShaderAssembly::Callback materialCallback;
    String textureFolder;
    std::array<Ref<SinewFile>, kSlotCount> slotFiles;
    /// Of the slot being built, and of the skin; null for none.
    const ColorConfig* colorConfig = nullptr;
    const ColorConfig* skinColorConfig = nullptr;
    /// Until their pictures have been read.
    std::vector<TextureEntry> textures;
    /// Built, and not yet handed over.
    std::vector<MeshEntry> meshes;
    std::atomic<bool> cancelled = false;
};

}  // namespace tavrolo
