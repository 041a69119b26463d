#include <cmath>
#include <numeric>

#include "baker/workshop.h"
#include "engine/data/cast/cast_document.h"
#include "platform/chime/decoder.h"
#include "platform/chime/test_sounds.h"
#include "platform/system/folders.h"

namespace {

using namespace platform::chime;
using orvandel::CastDocument;
using orvandel::FieldNode;
using Fields = std::vector<FieldNode>;

constexpr int kSongs = 20;
constexpr int kRate = 44100;
constexpr int kFullScale = 32767;

std::string ReadBaked(const std::string& path) {
    return baker::ReadFile(platform::ExecutableFolder() + "/baked/common/" + path).value();
}

CastDocument ReadCast(const std::string& path) {
    return orvandel::DecodeCast(baker::AsBytes(ReadBaked(path)), path).value();
}

const FieldNode& Field(const Fields& fields, const std::string& key) {
    return fields.at(std::ranges::find(fields, key, &FieldNode::key) - fields.begin());
}

double Number(const Fields& fields, const std::string& key) {
    return Field(fields, key).numbers.at(0);
}

Fields Record(int song) {
    const CastDocument global = ReadCast("global.bin");
    return Field(Field(global.members.at(0).fields, "Songs").children, "Songs_" + std::to_string(song)).children;
}

CastDocument Events(const Fields& record, const std::string& suffix) {
    return ReadCast("songs/" + baker::StemOf(Field(record, "Name").text) + "_" + suffix + ".bin");
}

std::vector<Frame> Decode(const std::string& path) {
    const std::string bytes = ReadBaked(path);
    const auto decoder =
        Decoder::Open(std::make_unique<MemoryReader>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    EXPECT_EQ(decoder->Rate(), kRate);
    std::vector<Frame> frames(decoder->Length());
    for (std::span<Frame> rest = frames; !rest.empty();) {
        const size_t count = decoder->Decode(rest);
        if (count == 0) break;
        rest = rest.subspan(count);
    }
    return frames;
}

double Decibels(const std::vector<Frame>& frames, int16_t Frame::*side) {
    double energy = 0;
    for (const Frame& frame : frames) energy += frame.*side * frame.*side;
    return 10 * std::log10(energy / double(frames.size()) / kFullScale / kFullScale);
}

/// Lays the moments around all those times over each other, and finds the millisecond at which the sound rises most.
int AttackMilliseconds(const std::vector<Frame>& frames, std::span<const double> times) {
    constexpr int kReach = 50;
    constexpr int kSlope = 4;
    std::array<double, 2 * kReach> activity = {};
    for (const double time : times) {
        for (int i = 0; i < 2 * kReach * kRate / 1000; ++i) {
            const auto frame = static_cast<size_t>((time - kReach / 1000.0) * kRate) + i;
            activity[i * 1000 / kRate] += std::abs(frames.at(frame).left - frames[frame - 1].left);
        }
    }
    std::vector<double> rise;
    for (auto now = activity.begin() + kSlope; now + kSlope <= activity.end(); ++now) {
        rise.push_back(std::reduce(now, now + kSlope) - std::reduce(now - kSlope, now));
    }
    return static_cast<int>(std::ranges::max_element(rise) - rise.begin()) + kSlope - kReach;
}

/// The step from the last frame to the first must be like those around it.
void ExpectSeamless(const std::vector<Frame>& loop) {
    int usual = 0;
    for (size_t i = 1; i < 100; ++i) {
        usual = std::max({usual, std::abs(loop[i].left - loop[i - 1].left),
                          std::abs(loop.rbegin()[i].left - loop.rbegin()[i - 1].left)});
    }
    EXPECT_LT(std::abs(loop.front().left - loop.back().left), usual + kFullScale / 50);
}

using BakedSong = testing::TestWithParam<int>;

TEST_P(BakedSong, IsLoudEnoughUnclippedAndInTimeWithItsSteps) {
    const Fields record = Record(GetParam());
    const std::string name = Field(record, "Name").text;
    const double beat = 60 / Number(record, "BeatPerMinute");
    const std::vector<Frame> song = Decode("music/" + name);
    EXPECT_NEAR(double(song.size()) / kRate, 95, 25);
    EXPECT_NEAR((Decibels(song, &Frame::left) + Decibels(song, &Frame::right)) / 2, -16.6, 1);
    EXPECT_TRUE(
        std::ranges::all_of(song, [](Frame f) { return std::max(std::abs(f.left), std::abs(f.right)) < kFullScale; }));

    std::vector<double> times;
    for (const CastDocument::Member& event : Events(record, "controller").members) {
        times.push_back(Number(event.fields, "Time"));
        EXPECT_NEAR(std::remainder(times.back(), beat / 4), 0, 1e-4);
        EXPECT_EQ(Number(event.fields, "EventTrack"), Number(event.fields, "Type") <= 4 ? 1 : 0);
    }
    // A wrong tempo would drift from one half to the other.
    EXPECT_LE(std::abs(AttackMilliseconds(song, std::span(times).first(times.size() / 2))), 10);
    EXPECT_LE(std::abs(AttackMilliseconds(song, std::span(times).last(times.size() / 2))), 10);

    const std::vector<Frame> preview = Decode("music/song_previews/preview_" + name);
    EXPECT_NEAR(double(preview.size()), 32 * beat * kRate, 1);
    ExpectSeamless(preview);
}

INSTANTIATE_TEST_SUITE_P(Career, BakedSong, testing::Range(0, kSongs));

TEST(BakedCareer, GetsBusierWithEverySongAndHasMedalsInOrder) {
    std::map<std::string, double> lastDensity;
    for (int song = 0; song < kSongs; ++song) {
        SCOPED_TRACE(song);
        const Fields record = Record(song);
        for (const char* suffix : {"controller", "dancemat"}) {
            const CastDocument events = Events(record, suffix);
            const double density = double(events.members.size()) / Number(events.members.back().fields, "Time");
            EXPECT_GT(density, std::exchange(lastDensity[suffix], density));
        }
        EXPECT_GE(Events(record, "gesture").members.size(), 3u);
        for (const FieldNode& row : Field(record, "Points and Medals PC").children) {
            EXPECT_GT(Number(row.children, "point Medal Bronze"), 0);
            EXPECT_GT(Number(row.children, "point Medal Silver"), Number(row.children, "point Medal Bronze"));
            EXPECT_GT(Number(row.children, "point Medal Gold"), Number(row.children, "point Medal Silver"));
        }
    }
}

TEST(BakedSounds, LoopsHaveNoSeam) {
    for (const char* path : {"music/menu/menu_music_01.wav", "music/menu/menu_music_02.wav",
                             "audio/sfx/crowd/crowd_boo_medium_01.wav", "audio/sfx/crowd/crowd_cheer_loop_01.wav"}) {
        SCOPED_TRACE(path);
        ExpectSeamless(Decode(path));
    }
}

TEST(BakedSounds, SidedSoundsComeFromTheirSide) {
    const std::vector<Frame> left = Decode("audio/sfx/gui/miss_beat_left.wav");
    const std::vector<Frame> right = Decode("audio/sfx/gui/miss_beat_right.wav");
    EXPECT_GT(Decibels(left, &Frame::left), Decibels(left, &Frame::right) + 12);
    EXPECT_GT(Decibels(right, &Frame::right), Decibels(right, &Frame::left) + 12);
}

}  // namespace
