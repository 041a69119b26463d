#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "game/dance/judging/dancing_controller.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"

/// Small questions about the dance at hand, which its parts all ask.
namespace tavrolo {

/// One for each player of the round, and never none.
using DancingControllers = std::vector<std::unique_ptr<DancingController>>;

inline bool IsCareer() {
    return GameLogic::Instance().IsCareerMode();
}

inline bool IsTraining() {
    return GameLogic::Instance().GetTrainingKind() != 0;
}

/// The last song of each of the career's stages, which is danced against the host.
inline bool IsCheckpointSong() {
    const int song = Song::Instance().GetRecord().index;
    return song == 5 || song == 12 || song == 19;
}

inline ControlCategory GetCategoryOf(const DancingController& controller) {
    return GameLogic::GetControlCategory(GameLogic::Instance().GetDeviceType(controller.GetPlayer()));
}

/// Whole points, and none below zero.
inline int GetFinalScore(const DancingController& controller) {
    return static_cast<int>(std::max(controller.GetScore(), 0.0f));
}

inline Crown GetCrownOf(const DancingController& controller) {
    const auto limits = Song::Instance().GetRecord().GetPointsAndMedals(static_cast<int>(GetCategoryOf(controller)));
    const int score = GetFinalScore(controller);
    if (score < limits.bronze) return Crown::None;
    if (score < limits.silver) return Crown::Bronze;
    return score < limits.gold ? Crown::Silver : Crown::Gold;
}

}  // namespace tavrolo
