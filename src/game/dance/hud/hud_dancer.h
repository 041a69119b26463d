#pragma once

#include <memory>
#include <vector>

#include "engine/render/cameras/camera.h"
#include "game/menu/layout/units.h"
#include "game/menu/menu_renderer.h"
#include "game/stage/models/animated_model.h"

namespace orvandel {
class Serializer;
}

namespace tavrolo {

struct HudDancerShaderMaterial;

/// A small unlit dummy that shows the move being asked for, in a viewport of its own inside its owner's area. It loops
/// the clip of the `GestureManager`'s active move, timed so that one loop lasts as many beats as the gesture settings
/// say, and idles between moves. Its camera is mirrored, so that it dances as the player's reflection would.
///
/// It is no menu item: its owner calls it. When a file of the figure is missing, that is reported once, and the dancer
/// neither moves nor draws.
class HudDancer : NonCopyable {
public:
    /// Loads the figure, the board and the clips; on the loader thread too.
    HudDancer();
    ~HudDancer();

    /// "Area" and "Translation".
    void Serialize(Serializer& serializer);
    void Reset();
    void Update(float dt);
    /// Not while the menu fades.
    void Render(MenuRenderer& renderer);

    bool IsLoaded() const { return model != nullptr; }
    /// The slot whose clip plays, or -1.
    int GetCurrent() const { return current; }
    /// Of the clip of a slot, or of the idle one for -1; 0 for one that does not play.
    float GetWeight(int slot) const;
    /// The speed at which the clip of a slot plays, or 0.
    float GetSpeed(int slot) const;
    /// The path that was loaded for a slot.
    const String& GetClipPath(int slot) const;

    /// In the owner's item space.
    URect area{PPoint(0, 0), VPoint(200, 400)};
    Vector3 translation{0, -1.55f, 4.0f};
    Vector3 boardTranslation{0, -1.45f, 4.0f};
    /// Copied into the figure's and the board's materials in every update.
    ColorF dancerOverlay = ColorF::kWhite, dancerFlash = ColorF::kBlack;
    ColorF boardOverlay = ColorF::kWhite, boardFlash = ColorF::kBlack;
    bool showBoard = false;

private:
    struct Clip {
        String path;
        AnimationData animation;
        float weight = 0;
        float targetWeight = 0;
        AnimationControl* control = nullptr;
    };

    using Materials = std::vector<Ref<HudDancerShaderMaterial>>;

    std::unique_ptr<AnimatedModel> Load(const ModelData& skeleton, std::string_view meshFile, Materials& materials);
    Clip* ClipOf(int slot);
    const Clip* ClipOf(int slot) const;
    void Start(Clip& clip, float speed);
    void Place();

    std::unique_ptr<AnimatedModel> model;
    std::unique_ptr<AnimatedModel> board;
    PerspectiveCamera camera;
    /// One for each gesture slot, and the idle clip last.
    std::vector<Clip> clips;
    int current = -1;
    Materials dancerMaterials, boardMaterials;
};

}  // namespace tavrolo
