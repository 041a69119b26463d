#include "engine/data/files/file_system.h"
#include "game/services/audio/audio_fixture.h"
#include "game/services/audio/audio_player_data.h"

namespace tavrolo {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, WithoutAFileOrAnEngineSoundsAreFinished) {
    AudioStream stream;
    AudioSample sample;
    EXPECT_FALSE(stream.Open("[CP]/missing.wav"));
    EXPECT_FALSE(sample.Load("[CP]/missing.wav"));
    stream.Start();
    sample.Start();
    EXPECT_TRUE(stream.IsFinished());
    EXPECT_TRUE(sample.IsFinished());

    AudioEngine::Shutdown();
    EXPECT_FALSE(stream.Open(WriteSound("a.wav", 100)));
}

TEST_F(AudioSourceTest, MusicMadeEndlessAfterItsStartPlaysOnAndCanBeMuted) {
    AudioStream music;
    ASSERT_TRUE(music.Open(FileSystem::Instance().ResolvePath(WriteSound("a.wav", 1000))));
    music.Start();
    music.SetLoopCount(kLoopForever);
    music.SetVolumeLevels(0.75f, 0.5f);
    Pass(3.25);
    EXPECT_EQ(music.GetPositionMs(), 250);
    EXPECT_EQ(Listen(), (Frame{750, 500}));

    AudioEngine::Mute();
    EXPECT_EQ(Heard(), 0);
    AudioEngine::Unmute();
    EXPECT_EQ(Heard(), 750);
}

TEST_F(AudioSourceTest, AStreamPlaysOnlyWhenNeitherPausedNorHeld) {
    AudioStream stream;
    stream.Open(WriteSound("a.wav", 100));
    stream.Start();
    AudioStream::PauseAll();
    stream.Resume();
    EXPECT_EQ(Heard(), 0);
    stream.Pause();
    AudioStream::ResumeAll();
    EXPECT_EQ(Heard(), 0);
    EXPECT_FALSE(AudioStream::AnyFinished());
    stream.Resume();
    EXPECT_EQ(Heard(), 100);
    Pass(1);
    EXPECT_TRUE(AudioStream::AnyFinished());
}

TEST_F(AudioSourceTest, AStreamThatRanDryOnTheDeviceSaysSoWhenItLetsGo) {
    const std::vector<std::int16_t> second(platform::chime::kOutputRate, 100);
    WriteFile("DvdPc/common/audio/long.wav", test::MonoWavFile(second, platform::chime::kOutputRate));
    std::vector<Frame> buffer(platform::chime::kOutputRate / 2);
    for (const bool fed : {true, false}) {
        AudioStream stream;
        stream.Open("[CP]/Audio/long.wav");
        stream.Start();
        for (int i = 0; i < 2; ++i) {
            if (fed) platform::chime::MainMixer()->FeedStreams();
            platform::chime::MainMixer()->MixForDevice(buffer);
        }
        stream.Close();
        EXPECT_EQ(TakeReports().find("long.wav: the sound ran dry") != std::string::npos, !fed);
    }
}

TEST_F(AudioSourceTest, ARestartTakesUpTheFurthestStopAndThePause) {
    AudioStream stream;
    stream.Open(WriteSound("a.wav", 100));
    stream.Start();
    Pass(0.6);
    AudioStream::StopAll();
    EXPECT_FALSE(stream.IsOpen());
    AudioStream::RestartAll();
    EXPECT_EQ(Heard(), 100);

    stream.SetPositionMs(200);
    stream.Pause();
    stream.Stop();
    stream.Restart();
    EXPECT_EQ(Heard(), 0);
    EXPECT_EQ(stream.GetPositionMs(), 600);
}

TEST_F(AudioSourceTest, AStreamStartedTwiceIsGoneAfterOneClose) {
    AudioStream stream;
    stream.Open(WriteSound("a.wav", 100));
    stream.Start();
    stream.Start();
    stream.Close();
    AudioStream::RestartAll();
    EXPECT_FALSE(stream.IsOpen());
}

TEST_F(AudioSourceTest, ResumingAllSamplesLeavesTheOnesThatWereNotPlaying) {
    AudioSample playing, paused, idle;
    playing.Load(WriteSound("a.wav", 1));
    paused.Load(WriteSound("b.wav", 10));
    idle.Load(WriteSound("c.wav", 100));
    playing.Start();
    paused.Start();
    Pass(0.3);
    paused.Pause();

    AudioSample::PauseAll();
    EXPECT_EQ(Heard(), 0);
    AudioSample::ResumeAll();
    EXPECT_EQ(Heard(), 1);
    EXPECT_EQ(playing.GetPositionMs(), 310);
}

TEST_F(AudioSourceTest, StoppingRewindsAKeptStreamAndClosesAnother) {
    for (const bool keepOpen : {true, false}) {
        AudioPlayerDataStream sound;
        sound.Init(WriteSound("a.wav", 100), 1, SoundCategory::Music, 1, keepOpen);
        EXPECT_FLOAT_EQ(sound.GetLength(), 1);
        EXPECT_EQ(sound.IsLoaded(), keepOpen);

        sound.Play(1);
        Pass(0.5);
        sound.Stop();
        EXPECT_EQ(Heard(), 0);
        EXPECT_EQ(sound.GetPosition(), keepOpen ? 0 : -1);
        sound.Play(0.5f);
        EXPECT_EQ(Heard(), 50);
        EXPECT_FLOAT_EQ(sound.GetPosition(), 0.01f);
    }
}

}  // namespace
}  // namespace tavrolo
