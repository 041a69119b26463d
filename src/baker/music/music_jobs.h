#pragma once

#include "baker/core/job.h"

/// Scores become audio. The files are Ogg Vorbis, though the game asks for them as ".wav": the mixer goes by content.
namespace baker {

/// A song, and its first chorus as the looping preview. `FindSongScores` names the jobs.
void BakeSong(Job& job);

std::vector<std::string> FindMenuLoops(const Content& content);
void BakeMenuLoop(Job& job);

}  // namespace baker
