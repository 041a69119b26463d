#include "baker/score/score.h"

#include "baker/workshop.h"

namespace {

using namespace baker;
using testing::ElementsAre;
using testing::HasSubstr;

class ScoreTest : public WorkshopTest {
protected:
    /// Its own lines begin at line 6.
    std::optional<Score> Load(const std::string& lines) {
        Author("music/bands/duo.band", "voice lead octave 4\nvoice kick drum 36\n");
        Author("a.score", "band duo\ntempo 120\nkey A minor\n\n# A comment.\n" + lines);
        const Content content(PathOf("content"));
        Job job(content, "a.score");
        std::optional<Score> score = LoadScore(job, "a.score");
        errors = testing::PrintToString(job.Errors());
        return score;
    }

    /// Tick, length and key.
    std::vector<std::array<int, 3>> Notes(const std::string& lines) {
        std::vector<std::array<int, 3>> notes;
        const Score score = Load(lines).value();
        for (const Note& note : score.notes) notes.push_back({note.tick, note.ticks, note.key});
        return notes;
    }

    std::string errors;
};

using N = std::array<int, 3>;

TEST_F(ScoreTest, MelodiesFollowTheKeyAndAccompanimentsTheChords) {
    EXPECT_THAT(Notes("form verse:2\nchords verse i\nplay verse lead 1-3' #7 | -.b5,."),
                ElementsAre(N{0, 8, 57}, N{8, 4, 72}, N{12, 8, 68}, N{24, 4, 51}));
    EXPECT_THAT(Notes("form verse:2\nchords verse i V\nplay verse lead RT"),
                ElementsAre(N{0, 8, 57}, N{8, 8, 60}, N{16, 8, 64}, N{24, 8, 68}));
    EXPECT_THAT(Notes("form verse:1\nchords verse VI7\nplay verse lead C"),
                ElementsAre(N{0, 16, 65}, N{0, 16, 57}, N{0, 16, 60}, N{0, 16, 64}));
}

TEST_F(ScoreTest, NumberedSectionsAddToTheirKind) {
    EXPECT_THAT(Notes("form verse:2 verse2:3\nchords verse i\nclose verse kick .X\nopen verse2 lead 5..."),
                ElementsAre(N{24, 8, 36}, N{32, 4, 64}, N{72, 8, 36}));
}

TEST_F(ScoreTest, SwingDelaysOnlyTheSixteenthsBetweenTheEighths) {
    const Score score = Load("swing 20\nform intro:4 chorus:2\nchords intro,chorus i").value();
    EXPECT_DOUBLE_EQ(score.StartOf(score.sections[1]), 8);
    EXPECT_DOUBLE_EQ(score.SecondsAt(1), 0.15);
    EXPECT_DOUBLE_EQ(score.SecondsAt(2), 0.25);
}

TEST_F(ScoreTest, MistakesAreReportedWithTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"play verse lead 1234|123", "has 3 steps"},
        {"play verse lead 1.-.", "tie that follows no note"},
        {"play verse lead 1?", "unknown symbol"},
        {"play verse tuba 1", "no voice"},
        {"play verse kick 1", "drums play hits"},
        {"play vers lead 1", "no kind of section"},
        {"chords verse i Vi8", "no chord"},
        {"form chorus:4", "has no chords"},
        {"form verse", "no number"},
        {"voice lead pan", "no number"},
        {"band duo", "playing already"},
        {"key C major", "before the chords"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_FALSE(Load("form verse:1\nchords verse i\n" + line)) << line;
        EXPECT_THAT(errors, testing::AllOf(HasSubstr("a.score:8"), HasSubstr(message)));
    }
}

}  // namespace
