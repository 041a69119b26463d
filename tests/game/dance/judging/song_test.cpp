#include "game/dance/dance_fixture.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

using SongTest = DanceTest;

class TracingEvent : public SongEvent {
public:
    std::unique_ptr<SongEvent> Clone() const override { return std::make_unique<TracingEvent>(*this); }

    std::string trace;

private:
    void OnAnnounce() override { trace += 'A'; }
    void OnStart() override { trace += 'S'; }
    void OnEnd() override { trace += 'E'; }
    void OnDone() override { trace += 'D'; }
    void UpdateRunning(float) override { trace += 'r'; }
};

TEST_F(SongTest, TheClockFollowsTheMusicThroughUnevenFramesAndAPause) {
    Prepare();
    Song& song = TheSong();
    song.Load(SongList::Instance().GetSongName(0), true);
    ASSERT_GT(song.GetEventCount(), 20);
    float worst = 0;
    int beats = 0;
    Application().onUpdate = [&](float dt) {
        song.Update(dt);
        beats += song.HasBeatTicked();
        if (song.IsMusicPlaying()) worst = MaxFloat(worst, std::abs(song.GetTime() - song.GetMusicTime()));
    };
    Begin();

    constexpr float kFrames[] = {0.004f, 0.0167f, 0.05f, 0.011f, 0.033f};
    for (int frame = 0; song.IsMusicPlaying(); ++frame) {
        if (frame == 1000 || frame == 1100) song.SetPaused(frame == 1000);
        Driver().Step(1, kFrames[frame % std::size(kFrames)]);
    }
    EXPECT_LT(worst, 0.005f);
    EXPECT_NEAR(song.GetTime(), song.GetMusicLength(), 0.06);
    EXPECT_EQ(beats, static_cast<int>(song.GetTime() / song.GetSecondsPerBeat()));
    EXPECT_EQ(song.GetEvent(0)->GetState(), SongEvent::State::Done);
}

TEST_F(SongTest, AddedEventsAreNamedAndSortedAndASeekTakesThemThroughEveryState) {
    Prepare();
    Song& song = TheSong();
    EXPECT_EQ(song.AddEvent(1, 1, 0), nullptr);
    song.hooks.createEvent = [] { return std::make_unique<TracingEvent>(); };
    auto* later = static_cast<TracingEvent*>(song.AddEvent(3, 1, 0));
    auto* earlier = static_cast<TracingEvent*>(song.AddEvent(1, SongEvent::kUntilNextEvent, 0));
    EXPECT_EQ(earlier->GetName(), "GestureEvent1");
    EXPECT_EQ(earlier->duration, 2);

    song.Seek(3);
    EXPECT_EQ(earlier->trace, "ASED");
    EXPECT_EQ(later->trace, "ASr");
    song.RemoveEvent(earlier);
    EXPECT_EQ(song.PeekEvent(0), later);
}

TEST_F(SongTest, TimeInMeasureIncludesTheEndAndSurvivesASongWithoutTempo) {
    Prepare();
    TheSong().Seek(4);
    EXPECT_EQ(TheSong().GetTimeInMeasure(), 2);
    TheSong().GetRecord().secondsPerBeat = 0;
    EXPECT_EQ(TheSong().GetTimeInMeasure(), 4);
}

TEST_F(SongTest, ARampDucksTheMusicAndRestoresIt) {
    Prepare();
    Begin();
    TheSong().RampMusicVolume(1, 0.4f);
    for (const auto& [time, volume] : {std::pair{0.075f, 0.7f}, {0.5f, 0.4f}, {0.925f, 0.7f}, {1.1f, 1.0f}}) {
        RunTo(time);
        EXPECT_NEAR(TheSong().GetMusicVolume(), volume, 0.01) << time;
    }
}

}  // namespace
}  // namespace tavrolo
