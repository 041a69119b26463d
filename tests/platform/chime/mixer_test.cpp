#include "platform/chime/mixer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "platform/chime/channel.h"
#include "platform/chime/decoder.h"
#include "platform/chime/output.h"
#include "platform/chime/test_sounds.h"
#include "platform/chime/voice.h"

namespace platform::chime {
namespace {

using Status = Voice::Status;
using Storage = Voice::Storage;

class MixerTest : public testing::Test {
protected:
    std::unique_ptr<Voice> Play(std::vector<std::uint8_t> file, Storage storage = Storage::Streamed) {
        auto owned = std::make_unique<MemoryReader>(std::move(file));
        reader = owned.get();
        auto voice = Voice::Open(mixer, std::move(owned), storage);
        voice->Start();
        return voice;
    }

    std::vector<Frame> Listen(std::size_t count) {
        std::vector<Frame> frames(count);
        mixer->Mix(frames);
        return frames;
    }

    /// Whether the next frames are those of a `CountingFile`, from `first` up to `end`.
    testing::AssertionResult Hears(std::size_t first, std::size_t end) {
        for (const Frame frame : Listen(end - first)) {
            if (frame != Frame{CountAt(first), CountAt(first)})
                return testing::AssertionFailure() << "heard " << frame.left << " for frame " << first;
            ++first;
        }
        return testing::AssertionSuccess();
    }

    bool IsSilent() { return Listen(700) == std::vector<Frame>(700); }

    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
    MemoryReader* reader = nullptr;
};

class VoiceTest : public MixerTest, public testing::WithParamInterface<Storage> {};
INSTANTIATE_TEST_SUITE_P(, VoiceTest, testing::Values(Storage::Loaded, Storage::Streamed));

TEST_P(VoiceTest, AToneKeepsItsPitchAtAnyStoredRateAndAcrossLoops) {
    for (const int rate : {22050, 48000, kOutputRate * 8}) {
        std::vector<std::int16_t> samples(rate / 10);
        for (int i = 0; i < rate / 10; ++i) samples[i] = static_cast<std::int16_t>(20000 * ToneAt(1.0 * i / rate));
        const auto voice = Play(test::MonoWavFile(samples, rate), GetParam());
        voice->SetLoopCount(Voice::kEndless);

        const std::vector<Frame> heard = Listen(kOutputRate);
        for (int i = 2; i < kOutputRate; ++i)
            ASSERT_NEAR(heard[i].left, 20000 * ToneAt(1.0 * i / kOutputRate), 20) << rate << " Hz, frame " << i;
    }
}

TEST_P(VoiceTest, PlaysItsLoopsWithoutAGapAndIsThenDone) {
    for (const std::size_t length : {1, 777, 50000}) {
        const auto voice = Play(CountingFile(length), GetParam());
        voice->SetLoopCount(3);
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(voice->GetStatus(), Status::Playing);
            EXPECT_TRUE(Hears(0, length));
        }
        EXPECT_EQ(voice->GetStatus(), Status::Done);
        EXPECT_EQ(voice->GetPosition(), voice->GetLength());
        EXPECT_TRUE(IsSilent());

        voice->Start();
        EXPECT_TRUE(Hears(0, length));
    }
}

TEST_P(VoiceTest, AnEndlessLoopCanBeToldToFinishItsPass) {
    const auto voice = Play(CountingFile(1000), GetParam());
    voice->SetLoopCount(Voice::kEndless);
    Listen(5400);
    voice->SetLoopCount(1);
    EXPECT_TRUE(Hears(400, 1000));
    EXPECT_TRUE(IsSilent());
}

TEST_P(VoiceTest, PausingLosesNoSamples) {
    const auto voice = Play(CountingFile(3000), GetParam());
    EXPECT_TRUE(Hears(0, 1001));
    voice->SetPaused(true);
    EXPECT_TRUE(IsSilent());
    mixer->Advance(5);
    EXPECT_EQ(voice->GetStatus(), Status::Paused);
    EXPECT_DOUBLE_EQ(voice->GetPosition(), 1001.0 / kOutputRate);
    voice->SetPaused(false);
    EXPECT_TRUE(Hears(1001, 3000));
}

TEST_P(VoiceTest, SeeksBothWaysAndStaysInsideTheFile) {
    const auto voice = Play(CountingFile(3 * kOutputRate), GetParam());
    voice->Seek(2);
    EXPECT_TRUE(Hears(88200, 90000));
    voice->Seek(-1);
    EXPECT_EQ(voice->GetPosition(), 0);
    EXPECT_TRUE(Hears(0, 100));
    voice->Seek(99);
    EXPECT_TRUE(IsSilent());
    EXPECT_EQ(voice->GetStatus(), Status::Done);

    voice->Seek(1);
    voice->Start();
    EXPECT_TRUE(Hears(44100, 44200));
}

TEST_F(MixerTest, TheRateChangesTheSpeed) {
    const auto voice = Play(CountingFile(kOutputRate));
    voice->SetRate(2 * kOutputRate);
    EXPECT_EQ(Listen(4410)[100].left, CountAt(200));
    EXPECT_DOUBLE_EQ(voice->GetPosition(), 0.2);
}

TEST_F(MixerTest, LevelsPanAndMasterScaleTheSumWhichClips) {
    const auto file = test::MonoWavFile(std::vector<std::int16_t>(kOutputRate, 20000));
    const auto voice = Play(file);
    voice->SetLevels({0.5f, 0.25f});
    EXPECT_EQ(Listen(1)[0], (Frame{10000, 5000}));

    voice->SetPan(1);
    const std::vector<Frame> change = Listen(200);
    EXPECT_GT(change.front().left, 9000) << "a sudden change would click";
    EXPECT_EQ(change.back(), (Frame{0, 5000}));

    const auto second = Play(file);
    const auto third = Play(file);
    EXPECT_EQ(Listen(1)[0], (Frame{32767, 32767}));
    mixer->SetMasterLevel(0.1f);
    EXPECT_EQ(Listen(1)[0], (Frame{4000, 4500}));
}

TEST_F(MixerTest, ThePositionIsExactAfterMoreFramesThanAnIntHolds) {
    constexpr int kRate = 97;
    constexpr int kSeconds = 14 * 3600;
    const auto voice = Play(CountingFile((kSeconds + 1) * kRate, kRate), Storage::Loaded);
    for (int tick = 0; tick < 600; ++tick) mixer->Advance(1.0 / 600);
    mixer->Advance(kSeconds - 1);
    EXPECT_NEAR(voice->GetPosition(), kSeconds, 1e-6);
}

TEST_F(MixerTest, OnADeviceThePositionTrailsTheMixAndMovesBetweenBuffers) {
    double now = 0;
    mixer->SetDeviceTiming(441, [&] { return now; });
    const auto voice = Play(CountingFile(kOutputRate));
    std::vector<Frame> buffer(441);
    for (int millisecond = 0; millisecond < 100; ++millisecond) {
        now = millisecond / 1000.0;
        if (millisecond % 10 == 0) mixer->MixForDevice(buffer);
        ASSERT_NEAR(voice->GetPosition(), std::max(0.0, now - 0.01), 1e-9);
    }

    now += 0.005;
    const double beforeLateBuffer = voice->GetPosition();
    mixer->MixForDevice(buffer);
    EXPECT_GE(voice->GetPosition(), beforeLateBuffer);
    now += 10;
    EXPECT_NEAR(voice->GetPosition(), 0.11, 1e-9) << "a stalled device has played only what it was given";
}

TEST_F(MixerTest, TheDeviceNeverReadsTheFileAndAStarvedStreamWaits) {
    const auto voice = Play(CountingFile(3 * kOutputRate));
    const int reads = reader->reads;
    std::vector<Frame> buffer(2 * kOutputRate);
    mixer->MixForDevice(buffer);
    EXPECT_EQ(reader->reads, reads);

    const std::size_t played = std::ranges::find(buffer, Frame{}) - buffer.begin();
    ASSERT_LT(played, buffer.size());
    EXPECT_DOUBLE_EQ(voice->GetPosition(), 1.0 * played / kOutputRate);
    EXPECT_TRUE(Hears(played, played + 1000));
}

TEST_F(MixerTest, TheDeviceCountsTheBlocksInWhichAStreamRanDryButNotItsEnd) {
    const auto loaded = Play(CountingFile(1000), Storage::Loaded);
    loaded->SetLoopCount(Voice::kEndless);
    loaded->SetLevels({0, 0});
    const auto stream = Play(CountingFile(2 * kOutputRate));
    std::vector<Frame> buffer(441);
    const auto feedAndMix = [&] {
        mixer->FeedStreams();
        mixer->MixForDevice(buffer);
    };
    EXPECT_EQ(mixer->LeastReadAhead(), std::numeric_limits<double>::infinity());

    for (int i = 0; i < 20; ++i) feedAndMix();
    EXPECT_EQ(mixer->CountUnderRuns(), 0);
    EXPECT_GT(mixer->LeastReadAhead(), 0.5);

    // Not fed, the stream plays what had been read and then falls silent: only those buffers count.
    int silentBuffers = 0;
    for (int i = 0; i < 100; ++i) {
        mixer->MixForDevice(buffer);
        if (std::ranges::count(buffer, Frame{}) > 0) ++silentBuffers;
    }
    EXPECT_GT(silentBuffers, 0);
    EXPECT_EQ(mixer->CountUnderRuns(), silentBuffers);
    EXPECT_EQ(stream->CountUnderRuns(), silentBuffers);
    EXPECT_EQ(mixer->LeastReadAhead(), 0);

    // Fed again, it plays on to its end, which falls within a buffer, and then stays silent.
    for (int i = 0; i < 1000 && stream->GetStatus() != Status::Done; ++i) feedAndMix();
    EXPECT_EQ(stream->GetStatus(), Status::Done);
    feedAndMix();
    EXPECT_EQ(mixer->CountUnderRuns(), silentBuffers);
    EXPECT_EQ(stream->CountUnderRuns(), silentBuffers);
    EXPECT_EQ(loaded->CountUnderRuns(), 0);
}

TEST(ChannelTest, TheWaitForTheFirstFramesAfterASeekIsNotRunningDry) {
    auto owned = Tape::Stream(Decoder::Open(std::make_unique<MemoryReader>(CountingFile(3 * kOutputRate))));
    Tape& tape = *owned;
    Channel channel(std::move(owned));
    tape.Fill();
    channel.Start();
    Stereo mix[kBlockFrames];
    std::int64_t mixed = 0;
    const auto render = [&] {
        const bool ranDry = channel.Render(mix, kBlockFrames, mixed);
        mixed += kBlockFrames;
        return ranDry;
    };
    EXPECT_FALSE(render());

    // The seek only cues the tape; the reading waits for the next fill.
    channel.Seek(kOutputRate);
    EXPECT_FALSE(render());
    EXPECT_FALSE(render());
    tape.Fill();
    EXPECT_FALSE(render());

    int dry = 0;
    for (int i = 0; i < 100; ++i) dry += render();
    EXPECT_GT(dry, 0) << "once it has played again, running out counts";
    EXPECT_EQ(channel.UnderRuns(), dry);
}

TEST_F(MixerTest, AStreamWhoseFileFailsIsDoneEvenIfEndless) {
    const auto voice = Play(CountingFile(3 * kOutputRate));
    voice->SetLoopCount(Voice::kEndless);
    reader->failsAt = 2 * kOutputRate;
    mixer->Advance(0.9);
    EXPECT_EQ(voice->GetStatus(), Status::Playing);
    mixer->Advance(0.2);
    EXPECT_EQ(voice->GetStatus(), Status::Done);
}

TEST_F(MixerTest, VoicesComeAndGoWhileOtherThreadsMixAndFeed) {
    std::atomic<bool> stop = false;
    std::thread device([&] {
        for (Frame buffer[256]; !stop; std::this_thread::yield()) mixer->MixForDevice(buffer);
    });
    std::thread feeder([&] {
        for (; !stop; std::this_thread::yield()) mixer->FeedStreams();
    });
    for (int round = 0; round < 5; ++round) {
        const auto voice = Play(CountingFile(60000));
        voice->Seek(0.1);
        voice->SetLevels({0.5f, 0.5f});
        while (voice->GetStatus() != Status::Done) std::this_thread::yield();
        EXPECT_EQ(voice->GetPosition(), voice->GetLength());
    }
    stop = true;
    device.join();
    feeder.join();
}

TEST_F(MixerTest, TheOutputThreadKeepsRealTimeWithOrWithoutADevice) {
    using namespace std::chrono_literals;
    for (const char* driver : {"no such driver", "dummy"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        const Output output(*mixer);
        const auto start = std::chrono::steady_clock::now();
        const auto voice = Play(CountingFile(50000, 200000));
        const auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
        while (voice->GetStatus() != Status::Done && elapsed() < 20s) std::this_thread::sleep_for(1ms);
        EXPECT_EQ(voice->GetStatus(), Status::Done) << driver;
        EXPECT_GT(elapsed(), 100ms) << driver;
    }
}

}  // namespace
}  // namespace platform::chime
