#pragma once

#include "game/dance/judging/dancing_controller.h"

namespace tavrolo {

/// Scores the steps of a player with a pad, a keyboard or a mat: each is perfect, good or a miss, and a hold also pays
/// by the second.
class GamePadDancingController : public DancingController {
public:
    GamePadDancingController(int player, int device, const DancingSettings& settings);

    void OnInputEvent(const InputEventMessage& message) override;
    void Start() override;
    void Update(float dt) override;
    void OnSongEnd() override;

private:
    void ScoreHit(bool perfect);
    void ScoreMiss();
    void ScoreHold(float seconds);

    int hitsInARow = 0;
    bool missed = false;
};

}  // namespace tavrolo
