#pragma once

#include <memory>
#include <vector>

#include "engine/foundation/ref.h"
#include "game/services/state/game_state_parameters.h"
#include "game/stage/level/gimg/gimg_model.h"
#include "game/stage/level/level_settings.h"

namespace tavrolo {

class LevelShow;
struct LevelShaderMaterial;

/// The set of one song: the cast "Level", the static geometry and an optional glow layer. A game state owns one, and
/// takes it through the same steps as itself. Without its geometry, which is reported, it draws nothing.
class Level : NonCopyable {
public:
    /// Defines "[LP]", "[PLP]", "[MHP]" and "[PMHP]", which everything that loads from a level's folder relies on.
    static void DefineShortcuts(const String& levelName);

    /// The show is borrowed.
    explicit Level(LevelShow& show);
    ~Level();

    /// Takes the name from the parameter "Level", and does nothing without it. The show must have its
    /// settings by now, since the level's cast fills those as well.
    void Init(GameStateParameters& parameters);
    /// Also defines "[TP]". Video walls enrol with the show, so that must be ready for them.
    void Load(GameStateParameters& parameters);
    void Start(GameStateParameters& parameters);
    void Update(float dt);
    /// Undoes whichever of the steps have been taken, and deletes the elements of the level's cast.
    void Unload();

    /// Each frame, in this order, with the scene's camera pushed. Nothing else may submit .gimg geometry between
    /// `SubmitForRendering` and the two passes that draw it: the solid parts, and the transparent "glow parts".
    void SetLightmapTexture();
    void SubmitForRendering();
    void RenderSortedParts();
    void RenderGlowParts();
    /// The separate geometry that feeds the glow.
    void RenderGlowLayer();

    bool IsActive() const { return active; }
    const String& GetName() const { return name; }
    LevelSettings& GetSettings() { return settings; }
    const LevelSettings& GetSettings() const { return settings; }
    const Transform& GetTransform() const { return transform; }
    /// Null unless loaded.
    const GimgModelGroup* GetMainGroup() const { return mainGroup.get(); }

private:
    void LoadMainGroup();
    void TakePlacement();

    LevelShow& show;
    bool active = false;
    bool hasCast = false;
    String name;
    std::unique_ptr<GimgModelGroup> mainGroup;
    std::unique_ptr<GimgModelGroup> glowGroup;
    LevelSettings settings;
    Transform transform;
    /// Those that take the dynamic lightmap.
    std::vector<Ref<LevelShaderMaterial>> litMaterials;
};

}  // namespace tavrolo
