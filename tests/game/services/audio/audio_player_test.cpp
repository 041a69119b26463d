#include "game/services/audio/audio_player.h"

#include <set>
#include <thread>

#include "engine/frame/time_info.h"
#include "game/services/audio/audio_fixture.h"
#include "game/services/rules/game_settings.h"
#include "game/services/rules/localization.h"

namespace tavrolo {
namespace {

using enum SoundCategory;
using enum SoundTransition;

class AudioPlayerTest : public AudioFixture {
protected:
    AudioPlayerTest() { player.Init(); }

    /// Registers a sound of one second that is heard as `value`.
    SoundId Add(int value, SoundCategory category = Effect, bool stream = false, std::string_view group = {}) {
        const String path = WriteSound(std::to_string(++files) + ".wav", value);
        player.AddSound(SoundDescription::Named(path, category, 1, stream, false, true), group);
        return player.FindSoundId(path);
    }

    std::vector<SoundId> PlayMany(int count, bool stream) {
        std::vector<SoundId> ids;
        for (int i = 0; i < count; ++i) player.PlaySound(ids.emplace_back(Add(1, Effect, stream)));
        return ids;
    }

    AudioPlayer& player = AudioPlayer::Instance();
    int files = 0;
};

TEST_F(AudioPlayerTest, NamesGetIdsInOrderAndFindTheirFilesByCategory) {
    WriteSound("SFX/GUI/click.wav", 1);
    WriteSound("SFX/GUI/click.ogg", 2);
    WriteSound("Ambience/crowd.ogg", 10);
    WriteSound("MUSIC/tune.wav", 100);
    player.AddSound(SoundDescription::Named("GUI/click", Effect));
    player.AddSound(SoundDescription::Named("crowd", Ambience));
    player.AddSound(SoundDescription::Named("GUI/click", Effect));
    player.AddSound(SoundDescription::Named("tune", Music));
    player.AddSound(SoundDescription::Named("missing", Effect));
    EXPECT_EQ(player.FindSoundId("GUI/click"), 90000);
    EXPECT_EQ(player.FindSoundId("missing"), 90003);
    EXPECT_FALSE(player.HasName("unknown"));

    for (SoundId id = 90000; id <= 90004; ++id) player.PlaySound(id);
    EXPECT_EQ(Heard(), 111);
    player.Update(0);
    EXPECT_EQ(player.GetVoiceCount(), 3);

    player.StopGroup("GLOBAL");
    EXPECT_EQ(Heard(), 0);
    player.Deinit();
    EXPECT_FALSE(player.HasName("crowd") || player.HasSound(90000));
}

TEST_F(AudioPlayerTest, AnUnregisteredNumberIsFoundOnDiskAndPlayedWithDefaults) {
    const std::string voiceOver = "VO/" + String(Localization::Instance().GetLanguageCode());
    WriteSound(voiceOver + "/7.ogg", 1);
    WriteSound("SFX/7.wav", 10);
    WriteSound(voiceOver + "/8.wav", 100, 200);
    WriteSound("SFX/8.wav", 1000);
    for (const SoundId id : {7, 8, 9}) player.PlaySound(id, true, true, 0.5f, 0);

    EXPECT_EQ(Listen(), (Frame{110, 110}));
    EXPECT_EQ(player.GetSoundData(7)->GetKind(), AudioPlayerData::Kind::Stream);
    EXPECT_EQ(player.GetSoundData(8)->GetKind(), AudioPlayerData::Kind::Sample);
    EXPECT_FALSE(player.HasSound(9));
}

TEST_F(AudioPlayerTest, TheDefaultLevelIsTheEffectsVolumeExceptForMusic) {
    GameSettings::Instance().SetSfxVolume(0.25f);
    player.PlaySound(Add(100, Effect));
    player.PlaySound(Add(1000, Music));
    EXPECT_EQ(Heard(), 1025);
}

TEST_F(AudioPlayerTest, BeyondSixteenVoicesSoundsQueueByPriorityUnlessForced) {
    const std::vector<SoundId> busy = PlayMany(16, false);
    player.PlaySound(Add(100, Ambience));
    player.PlaySound(Add(2000, Effect), false, false, 0.5f, 0);
    player.PlaySound(Add(10000, VoiceOver));
    player.PlaySound(Add(20, Music));
    player.Update(0);
    EXPECT_EQ(Heard(), 16);

    player.PlaySound(Add(1), true);
    EXPECT_EQ(Heard(), 17);

    for (const SoundId id : busy) player.StopSound(id);
    for (const Frame expected : {Frame{10001, 10001}, {10021, 10021}, {11021, 10021}, {11121, 10121}}) {
        player.Update(0);
        EXPECT_EQ(Listen(), expected);
    }
}

TEST_F(AudioPlayerTest, ANinthStreamWaitsForTheUpdateAndIsCounted) {
    PlayMany(9, true);
    EXPECT_EQ(Heard(), 8);
    player.Update(0);
    EXPECT_EQ(Heard(), 9);
    EXPECT_EQ(player.GetStreamCount(), 9);
    Pass(1);
    player.Update(0);
    EXPECT_EQ(player.GetStreamCount(), 0);
}

TEST_F(AudioPlayerTest, PlayingAPlayingSoundQueuesAReplayUnlessRestarted) {
    const SoundId id = Add(100);
    player.PlaySound(id);
    Pass(0.5);
    player.PlaySound(id, false, true);
    EXPECT_EQ(player.GetSoundData(id)->GetPosition(), 0);

    player.PlaySound(id);
    for (const int expected : {100, 0}) {
        player.Update(0);
        Pass(1);
        player.Update(0);
        EXPECT_EQ(Heard(), expected);
    }
    EXPECT_FALSE(player.StopSound(id));
}

TEST_F(AudioPlayerTest, PausedSoundsStayActiveAndStoppedOnesCanBeReplayed) {
    const SoundId sample = Add(1);
    player.PlaySound(sample);
    player.PlaySound(Add(10, Effect, true));
    Pass(0.4);
    player.PauseSound(kAllSounds);
    Pass(5);
    player.Update(5);
    player.ResumeSound(sample);
    EXPECT_EQ(Heard(), 1);
    EXPECT_FLOAT_EQ(player.GetSoundData(sample)->GetPosition(), 0.41f);

    player.StopActiveSound(kAllSounds);
    EXPECT_EQ(Heard(), 0);
    player.ReplayStopped(kAllSounds);
    EXPECT_EQ(Heard(), 11);
}

TEST_F(AudioPlayerTest, MutingKeepsTheLevelThroughRepeatsAndRestarts) {
    const SoundId id = Add(100);
    player.PlaySound(id, false, false, 0.5f);
    player.SetMuted(true, id);
    player.SetMuted(true, id);
    player.SetMuted(false, id);
    EXPECT_EQ(Heard(), 50);

    player.SetMuted(true, id);
    player.PlaySound(id, true, true, 0.3f);
    EXPECT_TRUE(player.IsMuted(id));
    EXPECT_EQ(Heard(), 0);
    player.SetMuted(false, id);
    EXPECT_EQ(Heard(), 30);
}

TEST_F(AudioPlayerTest, TransitionsRampAndLandOnTheirEndValues) {
    const struct {
        SoundTransition kind;
        bool useCurrent;
        Frame halfWay;
        Frame atTheEnd;
    } cases[] = {
        {PanLeft, true, {800, 400}, {800, 0}},      {PanRight, true, {400, 800}, {0, 800}},
        {PanCentre, false, {800, 480}, {800, 640}}, {FadeOut, true, {400, 400}, {0, 0}},
        {Level, false, {300, 500}, {400, 1000}},
    };
    const SoundId id = Add(1000);
    for (const auto& [kind, useCurrent, halfWay, atTheEnd] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        player.PlaySound(id, true, true, 0.8f);
        player.StartTransition(kind, id, 2, useCurrent, 0.2f, 0, 0.4f, 1);
        player.Update(1);
        EXPECT_EQ(Listen(), halfWay);
        player.Update(1.5f);
        player.Update(1);
        EXPECT_EQ(Listen(), atTheEnd);
        EXPECT_EQ(player.IsSoundActive(id), kind != FadeOut);
    }
}

TEST_F(AudioPlayerTest, AFadeInStartsSilentAndArrivesEvenIfShorterThanAFrame) {
    const SoundId id = Add(1000, Music, true);
    player.StartTransition(FadeIn, id, 0.001f, true);
    EXPECT_EQ(Heard(), 0);
    player.Update(0.016f);
    EXPECT_EQ(Heard(), 1000);

    player.ScaleLevels(id, 0.5f, 1);
    player.Update(1);
    EXPECT_EQ(Heard(), 500);
}

TEST_F(AudioPlayerTest, AFadeOutWaitsForTheFadeInBeforeIt) {
    player.FadeInAndOut(Add(1000), 2, 4);
    for (const int expected : {500, 1000, 750, 500, 250, 0}) {
        player.Update(1);
        EXPECT_EQ(Heard(), expected);
    }
}

TEST_F(AudioPlayerTest, FadedOutMusicFreesItsVoiceAndCanBeFadedInAgain) {
    const String path = WriteSound("tune.wav", 1000);
    for (const bool keptOpen : {false, true}) {
        SCOPED_TRACE(keptOpen);
        player.AddSound(SoundDescription::Named(path, Music, 1, true, keptOpen, true));
        const SoundId id = player.FindSoundId(path);
        player.PlaySound(id, false, false, 0.8f);
        player.StartTransition(FadeOut, id, 1, true);
        player.Update(1);
        player.Update(1);
        EXPECT_EQ(player.GetVoiceCount(), 0);

        player.StartTransition(FadeIn, id, 1, true);
        player.Update(1);
        EXPECT_EQ(Heard(), 800);
    }
}

TEST_F(AudioPlayerTest, TwoUpdatesInOneFrameAdvanceTimeOnce) {
    const SoundId id = Add(1000);
    player.PlaySound(id);
    player.StartTransition(FadeOut, id, 4, true);
    for (const int expected : {750, 500}) {
        TimeInfo::Instance().Update(1);
        player.Update(1);
        player.Update(1);
        EXPECT_EQ(Heard(), expected);
    }
}

TEST_F(AudioPlayerTest, UnloadingAGroupTakesItsPlayingQueuedAndFadingSounds) {
    player.PlaySound(Add(1));
    const SoundId id = Add(100, Effect, true, "state");
    player.PlaySound(id);
    player.PlaySound(id);
    player.StartTransition(FadeOut, id, 1, true);

    player.UnloadGroup("state");
    player.Update(0.5f);
    EXPECT_EQ(Heard(), 1);
    EXPECT_EQ(player.GetVoiceCount(), 1);
    EXPECT_FALSE(player.HasSound(id));
}

TEST_F(AudioPlayerTest, RandomSoundsComeFromTheWholeGroupAndNoneFromAnEmptyOne) {
    player.SetCurrentGroup("lines");
    player.AddSound(SoundDescription::Range(10, 12, VoiceOver));
    std::set<SoundId> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(player.GetRandomSoundOfGroup("lines"));
    EXPECT_EQ(drawn, (std::set<SoundId>{10, 11, 12}));

    WriteSound("SFX/0.wav", 100);
    player.PlayRandomSoundOfGroup("unknown");
    EXPECT_EQ(Heard(), 0);
}

TEST_F(AudioPlayerTest, ALoaderThreadCanRegisterWhileTheMainThreadPlays) {
    const SoundId id = Add(100);
    WriteSound("SFX/20.wav", 1);
    std::thread loader([this] { player.AddSound(SoundDescription::Range(1, 200, Effect), "loaded"); });
    while (!player.HasSound(200)) {
        player.PlaySound(id, true, true);
        player.Update(0.01f);
    }
    loader.join();
    player.PlaySound(id, true, true);
    player.PlaySound(20);
    EXPECT_EQ(Heard(), 101);
}

}  // namespace
}  // namespace tavrolo
