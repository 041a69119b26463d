#include "game/services/song/song_list.h"

#include <gmock/gmock.h>

#include "engine/data/cast/cast_tree.h"
#include "game/services/audio/audio_player.h"
#include "game/services/rules/game_settings.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

using testing::HasSubstr;
using Node = FieldNode;

class SongListTest : public SandboxTest {
protected:
    void Load(double count, std::vector<Node> songs) {
        Cast& global = *CastManager::Instance().GetTree().GetOrCreateCast("Global");
        list.Init();
        songs.push_back(Node::Numbers("Songs_count", {count}));
        EXPECT_THAT(global.Fill({.members = {{"SongList", "", {Node::Group("Songs", songs)}}}}, "global.bin"),
                    testing::IsEmpty());
    }

    static Node Song(int index, const char* name, double tempo, Node extra = Node::Text("Song Preview File", "a.wav")) {
        return Node::Group("Songs_" + std::to_string(index),
                           {Node::Text("Name", name), Node::Numbers("BeatPerMinute", {tempo}), extra});
    }

    SongList& list = SongList::Instance();
};

TEST_F(SongListTest, LoadsFromTheGlobalCast) {
    const Node medals =
        Node::Group("Points and Medals WII", {Node::Group("Controller 2", {Node::Numbers("point Medal Gold", {9})})});
    Load(2, {Song(0, "slow.wav", 60), Song(1, "Fast.wav", 150, medals)});

    const SongDescription& fast = *list.FindSong("Fast.wav");
    EXPECT_EQ(fast.index, 1);
    EXPECT_EQ(fast.GetPointsAndMedals(7).gold, 9);
    EXPECT_EQ(fast.GetMusicPath(), "dvdpc/common/music/fast.wav");
    EXPECT_EQ(fast.GetChoreographyPath(Gender::Dee), "[CP]/Characters/anims/maleSong20.snw");
    EXPECT_EQ(list.GetMinSecondsPerBeat(), 0.4f);
    EXPECT_EQ(list.GetMaxSecondsPerBeat(), 1.0f);
    EXPECT_EQ(list.GetBeatsPerMinute("fast.wav"), -1);
}

TEST_F(SongListTest, TheTempoFactorRunsFromTheSlowestSongToTheFastestAndIsWholeWhenAllShareOne) {
    Load(3, {Song(0, "slow.wav", 60), Song(1, "middle.wav", 85.714287), Song(2, "fast.wav", 150)});
    for (const auto& [secondsPerBeat, factor] : {std::pair{1.0f, 0.0f}, {0.7f, 0.5f}, {0.4f, 1.0f}}) {
        EXPECT_NEAR(list.GetTempoFactor(secondsPerBeat), factor, 1e-5f) << secondsPerBeat;
    }

    Load(2, {Song(0, "one.wav", 120), Song(1, "other.wav", 120)});
    EXPECT_EQ(list.GetTempoFactor(0.5f), 1);
}

TEST_F(SongListTest, BadCountsTemposAndIndicesAreReportedAndMadeSafe) {
    Load(25, {Song(0, "still.wav", 0), Song(1, "backwards.wav", -90)});

    EXPECT_THAT(TakeReports(), testing::AllOf(HasSubstr("Songs_count"), HasSubstr("still.wav")));
    EXPECT_EQ(list.GetSongCount(), 20);
    EXPECT_EQ(list.GetMinSecondsPerBeat(), 0.5f);
    EXPECT_EQ(list.GetMaxSecondsPerBeat(), 0.5f);
    EXPECT_EQ(list.GetSongName(20), "");
    EXPECT_THAT(TakeReports(), HasSubstr("no song 20"));
}

TEST_F(SongListTest, SongsThatShareAPreviewShareItsSound) {
    GameSettings& settings = GameSettings::Instance();
    Load(3, {Song(0, "a", 90), Song(1, "b", 90, Node::Text("Song Preview File", "b.wav")), Song(2, "c", 90)});
    AudioPlayer::Instance().Init();

    settings.RegisterSongPreviews();

    EXPECT_GE(settings.GetSongPreviewId(0), kFirstNamedSoundId);
    EXPECT_NE(settings.GetSongPreviewId(1), settings.GetSongPreviewId(0));
    EXPECT_EQ(settings.GetSongPreviewId(2), settings.GetSongPreviewId(0));
}

TEST(SongDescriptionTest, ThePhaseIsTheOneThatStartedLast) {
    SongDescription song;
    song.phaseStartTimes[0] = 0;
    song.phaseStartTimes[1] = 10.5f;
    const std::pair<float, const char*> cases[] = {{5, "Intro"}, {10.5f, "Verse A"}, {-0.5f, "Verse B"}, {-2, "NONE"}};
    for (const auto& [time, name] : cases) EXPECT_STREQ(SongDescription::GetPhaseName(song.GetPhaseAt(time)), name);
}

}  // namespace
}  // namespace tavrolo
