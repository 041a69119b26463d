#pragma once

#include "game/dance/state/dance_rules.h"
#include "game/services/save/high_scores_data.h"
#include "game/stage/characters/character.h"

namespace tavrolo {

/// The line of a high-score table that one player has earned.
HighScoresData::Entry GetEntryOf(const DancingController& controller);
/// The same for players who danced together.
HighScoresData::Entry GetTeamEntry(const DancingControllers& controllers);

/// How a player's dancer takes the result. Ask before `RecordResults`, which changes what counts as a high score.
CharacterAnimation ChooseEndAnimation(const DancingControllers& controllers, const DancingController& own);

/// Enters a finished dance in the high scores, the achievements, the career and the leaderboards. Saving them is up
/// to the caller.
void RecordResults(const DancingControllers& controllers);

}  // namespace tavrolo
