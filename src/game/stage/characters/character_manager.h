#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/singleton.h"
#include "engine/render/resources/vertex_format.h"
#include "game/stage/characters/character.h"
#include "game/stage/characters/depth_bias_perspective_camera.h"

namespace tavrolo {

class DynamicLightmap;

/// What the level and its show decide about the dancers.
struct CharacterStage {
    /// Both borrowed. The first light of each is the key light. Without the second, reflections use the first.
    const DynamicLightmap* lightmap = nullptr;
    const DynamicLightmap* mirrorLightmap = nullptr;
    /// In metres, for a distant dancer.
    float outlineGlowSize = 0.025f;
    /// Half of the shadow's extent along x and z.
    Vector2 shadowSize{1.8f, 1.2f};
    ColorF shadowColor{0.0f, 0.0f, 0.0f, 0.75f};
    LimbTrails::Style trails;
};

/// Owns the dancers in the scene and draws them in the game's style.
///
/// Bodies are drawn on the screen before everything else, and leave their depth behind; their picture is then laid on
/// the cleared screen with an outline, and the level fills in round them. Hair, shadows and glow are passes of their
/// own.
///
/// It has up to four *entries*, each with its record. A mirrored dancer takes two, itself and then its reflection, so
/// entries and dancers count alike only where there is no mirror. An index out of range gives null, or is ignored.
class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr int kMaxEntries = 4;
    static constexpr float kMirrorPlaneZ = -4.653f;

    /// For a state's `Init`, `Load` and `Exit`. The last also removes the characters. Without the first two, the
    /// passes that need what they make draw nothing.
    void CreateMaterials();
    void CreateOutlineMaterial();
    void ReleaseMaterials();

    /// The manager has nothing to do when its state starts.
    void StateStartHook() {}

    /// The show sets this when it starts, and sets a blank one before its lightmaps go.
    void SetStage(CharacterStage newStage) { stage = std::move(newStage); }

    /// When there is no room, the character is deleted and the result is null.
    Character* AddCharacter(std::unique_ptr<Character> character, bool mirrored);
    void RemoveCharacters();

    int GetCharacterCount() const { return static_cast<int>(records.size()); }
    Character* GetCharacter(int entry) const;
    void SetLimbParticles(int entry, bool on);
    void SetGlowColor(int entry, const ColorF& color);
    /// Where the centre of gravity was at the last update.
    Vector3 GetPosition(int entry) const;

    int GetDancerCount() const { return static_cast<int>(dancers.size()); }
    Character* GetDancer(int dancer) const;
    /// -1 when there is no such dancer.
    int GetEntryOfDancer(int dancer) const;

    void SetAnimationClock(float seconds);
    void SetPaused(bool paused);

    /// Once a frame, in this order, with the scene's camera pushed.
    void SyncCamera(const PerspectiveCamera& sceneCamera);
    void Update(float dt);

    /// Of a dancer at a view depth, at least the least one that is outlined.
    struct Outline {
        /// In pixels.
        float size;
        /// How strongly it inks.
        int alpha;
    };
    static Outline OutlineAt(float depth);
    /// How far, in units of the level's glow size, a dancer's glowing copy swells at a view depth.
    static float GlowGrowthAt(float depth);

    /// The passes, in their order. `RenderOutlines` draws in pixels and only after an `Update` has placed every entry;
    /// `ComposeGlow` is the scene's first step, which lays the outlined bodies on the cleared screen, in pixels
    /// whatever camera is pushed. The others want the scene's camera.
    void RenderOffscreenPass();
    void ComposeGlow();
    void RenderOutlines();
    void RenderCharacters();
    void RenderBlobShadows();
    void RenderGlowSources();

private:
    struct CharacterRenderRecord {
        /// Of the centre of gravity, "bjCOG"; -1 until the character has a model that has it.
        int bone = -1;
        bool mirrored = false;
        Vector3 position{};
        FloatRect screenRect{};
        ColorF glowColor{};

        /// The character's model's, reflected for a mirror copy.
        Transform GetTransform(const Character& character) const;
        /// Gives the view depth of `position`.
        float Locate(const Character& character);
    };

    bool HasEntry(int entry) const { return entry >= 0 && entry < GetCharacterCount(); }
    void Draw(int entry, CustomizableModel::DrawMask mask) const;
    void DrawOutlined(const CharacterRenderRecord& entry, float depth);

    CharacterStage stage;
    /// One per dancer, who owns it.
    std::vector<std::unique_ptr<Character>> dancers;
    /// One per entry, index-parallel to `records`: a mirror copy's is its dancer's again.
    std::vector<Character*> characters;
    std::vector<CharacterRenderRecord> records;
    /// Of each record's centre of gravity, from the last `Update`.
    std::vector<float> depths;
    /// The records that are far enough in front of the camera for an outline and a glow, the farthest first.
    std::vector<int> drawOrder;

    /// What the bodies' picture is laid down with, and the blob shadows too.
    Ref<TextureColorShaderMaterial> textureColorMaterial;
    Ref<Shader> textureColorShader;
    std::optional<VertexDeclaration> quadDeclaration;
    Ref<CharacterOutlineShaderMaterial> outlineMaterial;
    Ref<Shader> outlineShader;
    Ref<Texture> blobShadowTexture;
    /// Films the glow's sources.
    std::unique_ptr<DepthBiasPerspectiveCamera> camera;
};

}  // namespace tavrolo
