#pragma once

#include <cstdint>
#include <vector>

#include "game/stage/audience/audience_instance.h"
#include "game/stage/level/elements/game_element.h"

namespace tavrolo {

struct AudienceSeat {
    /// Its +Z points at the vertical through the middle of the stage.
    Transform transform;
    int variation = 0;
    int textureIndex = 0;
};

/// A crowd. Each triangle of a layout mesh is a seat, and each seat shows one variation in one of its textures, picked
/// at random. Reading it loads all that. The `AudienceManager` drives it for as long as it lives.
class Audience : public GameElement {
public:
    Audience();
    /// The copy has no seats or variations, and the manager does not know it.
    Audience(const Audience& other);
    ~Audience() override;

    void Serialize(Serializer& serializer) override;

    void Update(float dt) override;
    void PrepareInstances(const Ref<Texture>& lightmap);
    void Render(RendererInterface& renderer) override;

    const std::vector<AudienceSeat>& GetSeats() const { return seats; }

    /// These two are the game's to interpret; they change nothing here.
    bool isPreGameAudience = false;
    uint32_t state = 0;

private:
    void LoadSkeleton();
    void LoadLayout();
    void PickVariations();

    String layoutFilename;
    String skeletonFilename;
    ColorF baseColor = ColorF::kWhite;
    std::vector<AudienceInstance> variations;
    std::vector<AudienceSeat> seats;
};

}  // namespace tavrolo
