#pragma once

#include "engine/render/resources/texture.h"
#include "game/services/audio/audio_sample.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// Shows one segment of the career's story over the whole screen until the player confirms, and then broadcasts
/// "storymode/popup close" with the segment's number. `CareerRecord::ShowStorySegment` pushes it, and says whether it
/// pops itself.
class StoryModeOverlay : public GameState {
public:
    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override;

private:
    int segment = -1;
    int textId = -1;
    int variantOffset = 0;
    bool popsItself = true;
    String text;
    String picturePath;
    Ref<Texture> picture, button;
    AudioSample voice;
};

}  // namespace tavrolo
