#include "baker/job_kinds.h"

#include "baker/casts/cast_job.h"
#include "baker/charts/career_job.h"
#include "baker/figures/figure_jobs.h"
#include "baker/fonts/font_job.h"
#include "baker/moves/move_jobs.h"
#include "baker/music/music_jobs.h"
#include "baker/pictures/picture_job.h"
#include "baker/score/score.h"
#include "baker/sets/set_job.h"
#include "baker/shaders/shader_job.h"
#include "baker/sounds/sound_job.h"
#include "baker/texts/text_job.h"

namespace baker {

std::span<const JobKind> AllJobKinds() {
    static constexpr JobKind kKinds[] = {
        {"casts", FindCasts, BakeCasts},
        {"charts", FindCareer, BakeCareer, 1},
        {"figures/cast", FindCustomization, BakeCustomization},
        {"figures/models", FindFigures, BakeFigures, 5},
        {"fonts", FindFonts, BakeFonts, 2},
        {"moves/clips", FindClipLists, BakeClipList, 2},
        {"moves/dances", FindSongScores, BakeDance, 2},
        {"music/menu", FindMenuLoops, BakeMenuLoop, 3},
        {"music/songs", FindSongScores, BakeSong, 6},
        {"pictures", FindPictures, BakePictures, 1},
        {"sets", FindSets, BakeSet, 3},
        {"shaders", FindShaders, BakeShader},
        {"sounds", FindSounds, BakeSounds, 1},
        {"texts", FindTexts, BakeTexts},
    };
    return kKinds;
}

}  // namespace baker
