#pragma once

#include <memory>
#include <vector>

#include "engine/foundation/ref.h"
#include "game/frontend/overlays/balance_board_calibration.h"
#include "game/menu/menu_renderer.h"
#include "game/services/audio/audio_stream.h"
#include "game/tools/teststates/test_state.h"

namespace tavrolo {

/// Tunes gesture recognition against music. A song of the song list loops while one gesture is active for the first
/// player; its picture pulses on the beat, and bars show what the recogniser measures.
///
/// Up and down step through the gestures, Return picks one at random, 2 plays the next song, left and right change
/// the target beat length, and Escape goes back to the debug menu.
class InputTestState : public TestState {
public:
    static constexpr float kLongestBeat = 3;
    static constexpr float kBeatStep = 0.025f;

    void Init(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override;
    bool OnMessage(MessageId id, const Variant& data) override;

    int GetActiveGesture() const { return activeGesture; }
    float GetSecondsPerBeat() const { return secondsPerBeat; }
    int GetSongIndex() const { return songIndex; }
    bool IsMusicOpen() const { return music && music->IsOpen(); }

    /// 1 on a beat, falling to 0 a tenth of a second either side of it; 0 throughout for a beat that has no length.
    static float BeatPulse(float musicTime, float secondsPerBeat);
    /// The side of the gesture's picture, in virtual pixels.
    static float PictureSize(float pulse) { return 150 + 10 * pulse; }
    /// White from this confidence up, red below.
    static constexpr float kConvincing = 0.6f;

private:
    void SelectSong(int index);
    void SelectGesture(int slot);
    void DrawOverlay();

    int activeGesture = 0;
    float secondsPerBeat = 0;
    std::unique_ptr<MenuRenderer> renderer;
    Texture* actionTexture = nullptr;  // One of `actionTextures`.
    Ref<Texture> overlayTexture;
    int songIndex = 0;
    float musicTime = 0;
    std::unique_ptr<AudioStream> music;
    BalanceBoardCalibration calibration;
    std::vector<Ref<Texture>> actionTextures;
};

}  // namespace tavrolo
