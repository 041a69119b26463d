#pragma once

#include "baker/core/job.h"

/// Turns content/moves into every clip that a dancer, the gesture dummy or the audience plays. See docs/moves.md.
namespace baker {

/// A song's dance, for the women's and the men's skeleton. The job is named for the score.
void BakeDance(Job& job);

/// A job for each list of clips, "moves/*.clips.xml".
std::vector<std::string> FindClipLists(const Content& content);
void BakeClipList(Job& job);

}  // namespace baker
