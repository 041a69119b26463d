#include "baker/score/score.h"

#include <algorithm>

#include "baker/score/arranger.h"
#include "baker/score/manuscript.h"

namespace baker {

double Score::SecondsAt(int tick) const {
    return (tick + (tick % 2 ? swing : 0)) * SecondsPerBeat() / kTicksPerBeat;
}

double Score::Seconds() const {
    constexpr double kRingOutSeconds = 1;
    return SecondsAt(Bars() * kTicksPerBar) + kRingOutSeconds;
}

int Score::FindVoice(std::string_view name) const {
    const auto found = std::ranges::find(voices, name, &Voice::name);
    return found == voices.end() ? -1 : static_cast<int>(found - voices.begin());
}

std::vector<std::string> FindSongScores(const Content& content) {
    return content.List(kSongFolder, kScoreSuffix);
}

std::optional<Score> LoadScore(Job& job, const std::string& path) {
    const Manuscript manuscript = ReadManuscript(job, path);
    if (job.Failed()) return std::nullopt;
    Score score = Arrange(job, manuscript);
    if (job.Failed()) return std::nullopt;
    return score;
}

}  // namespace baker
