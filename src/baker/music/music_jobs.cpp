#include "baker/music/music_jobs.h"

#include <algorithm>

#include "baker/core/files.h"
#include "baker/music/mastering.h"
#include "baker/music/performance.h"
#include "baker/music/vorbis_encoder.h"

namespace baker {
namespace {

constexpr double kSongLoudness = -18;
constexpr double kMenuLoudness = -21;
constexpr double kFadeSeconds = 1.2;
constexpr double kLoopTailSeconds = 4;

void WriteMusic(Job& job, const std::string& prefix, const Audio& audio) {
    job.Write("common/music/" + prefix + StemOf(job.Name()) + ".wav", EncodeVorbis(audio));
}

}  // namespace

void BakeSong(Job& job) {
    const std::optional<Score> score = LoadScore(job, job.Name());
    if (!score) return;
    const auto chorus = std::ranges::find(score->sections, SectionRole::Chorus, &Section::role);
    if (chorus == score->sections.end()) {
        job.Fail({job.Name()}, "a song needs a chorus");
        return;
    }

    std::optional<Audio> audio = Perform(job, *score, score->Seconds());
    if (!audio) return;
    Master(*audio, kSongLoudness);
    FadeOut(*audio, kFadeSeconds);
    WriteMusic(job, "", *audio);

    // Starting just ahead of the beat keeps the seam out of its attack.
    const size_t first = FramesIn(std::max(score->StartOf(*chorus) - 0.01, 0.0));
    const size_t frames = FramesIn(score->SecondsAt(chorus->bars * kTicksPerBar));
    WriteMusic(job, "song_previews/preview_", CutLoop(*audio, first, frames));
}

std::vector<std::string> FindMenuLoops(const Content& content) {
    return content.List("music/menu", kScoreSuffix);
}

void BakeMenuLoop(Job& job) {
    const std::optional<Score> score = LoadScore(job, job.Name());
    if (!score) return;
    const double seconds = score->SecondsAt(score->Bars() * kTicksPerBar);
    std::optional<Audio> audio = Perform(job, *score, seconds + kLoopTailSeconds);
    if (!audio) return;
    WrapAround(*audio, FramesIn(seconds));
    Master(*audio, kMenuLoudness);
    WriteMusic(job, "menu/", *audio);
}

}  // namespace baker
