#pragma once

#include "game/dance/judging/dancing_controller.h"

namespace tavrolo {

class Gesture;
class GestureDanceBar;

/// Scores a player who dances with a motion sensor. It pays in every frame in which the move is danced, the more the
/// closer to the song's tempo, and judges and pays for the whole move again when the next one begins.
class GestureDancingController : public DancingController {
public:
    GestureDancingController(int player, int device, const DancingSettings& settings);

    void Reset() override;
    void Start() override;
    void Update(float dt) override;

private:
    enum class Form {
        /// No move is asked for, or the player still has time to pick it up.
        Waiting,
        Wrong,
        Correct,
    };

    struct Move {
        /// The `GestureManager`'s; null between moves.
        const Gesture* gesture = nullptr;
        float seconds = 0;
        /// The points that could have been earned, and those that were.
        float total = 0;
        float matched = 0;
    };

    void JudgeMove();
    Form ObserveForm(float dt);
    void ScoreWrong(float dt);
    void ScoreCorrect(float dt);
    void EaseSignal(float target, float amount);

    GestureDanceBar* bar;
    Move move;
    /// How far off the tempo the player is, from -1 to 1, for the bar to show.
    float signal = 0;
    float tempoFactor = 0;
};

}  // namespace tavrolo
