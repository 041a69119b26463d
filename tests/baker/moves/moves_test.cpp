#include <map>

#include <gmock/gmock.h>

#include "baker/core/files.h"
#include "baker/moves/animator.h"
#include "baker/moves/choreography.h"
#include "baker/moves/swing.h"
#include "baker/snw/played_file.h"
#include "baker/snw/snw_writer.h"
#include "baker/workshop.h"

namespace baker {
namespace {

// Hands, ankles and toes: the joints farthest from the root, and the ones that a viewer watches.
constexpr const char* kExtremities[] = {"bjLeftHand",  "bjRightHand", "bjLeftFoot",
                                        "bjRightFoot", "bjLeftToe",   "bjRightToe"};

/// The game's own moves, on each skeleton.
class Moves : public testing::TestWithParam<const char*> {
protected:
    Clip Perform(std::string_view routine, bool loops = true) {
        return Animate(puppet, book.ReadRoutine(job, routine, {}).value(), 0.5f, loops);
    }

    Clip DanceTo(const std::string& path) {
        score = LoadScore(job, path).value();
        const Routine dance = ChoreographSong(job, book, score, StemOf(path)).value();
        return Animate(puppet, dance, static_cast<float>(score.SecondsPerBeat()), false);
    }

    static std::vector<Vector3> PathOf(const Clip& clip, std::string_view bone) {
        std::vector<Vector3> path;
        const int index = clip.skeleton.Find(bone);
        for (const Pose& frame : clip.frames) path.push_back(clip.skeleton.ToWorld(frame)[index].position);
        return path;
    }

    Content content{KESTRAVA_CONTENT};
    Job job{content, "test"};
    MoveBook book = MoveBook::Load(job).value();
    Puppet puppet = Puppet::Load(job, GetParam()).value();
    Score score;
};

TEST_P(Moves, FeetNeitherSinkNorSlide) {
    constexpr float kFloor = 0.025f;
    for (const auto& [name, move] : book.moves) {
        // Turning on the spot drags the feet round.
        if (name.ends_with("Pirouette")) continue;
        for (const char* toe : {"bjLeftToe", "bjRightToe"}) {
            const std::vector<Vector3> path = PathOf(Perform(name + " groove"), toe);
            float lowest = kFloor, slide = 0;
            for (size_t i = 1; i < path.size(); ++i) {
                lowest = std::min(lowest, path[i].y);
                if (std::max(path[i].y, path[i - 1].y) > kFloor + 0.001f) continue;
                slide = std::max(slide, (path[i] - path[i - 1]).Length());
            }
            EXPECT_GT(lowest, kFloor - 0.001f) << name << ' ' << toe;
            EXPECT_LT(slide, 0.003f) << name << ' ' << toe;
        }
    }
}

TEST_P(Moves, HandsMeetOnTheBeat) {
    const Clip clip = Perform("showClap");
    const std::vector<Vector3> left = PathOf(clip, "bjLeftHand"), right = PathOf(clip, "bjRightHand");
    const auto gap = [&](size_t frame) { return (right[frame] - left[frame]).Length(); };
    size_t closest = 15;
    for (size_t frame = 15; frame < 45; ++frame) closest = gap(frame) < gap(closest) ? frame : closest;

    EXPECT_NEAR(static_cast<double>(closest), 30, 1);
    EXPECT_LT(gap(closest), 0.1f);
    EXPECT_GT(gap(15), 0.6f);
}

TEST_P(Moves, AMirroredMoveIsItsReflection) {
    const Clip clip = Perform("windUp"), mirrored = Perform("~windUp");
    for (const std::string part : {"Fingers", "ForeArm", "Calf", "Toe"}) {
        const std::vector<Vector3> right = PathOf(clip, "bjRight" + part), left = PathOf(mirrored, "bjLeft" + part);
        for (size_t i = 0; i < right.size(); ++i) {
            ASSERT_LT((right[i].Scaled({-1, 1, 1}) - left[i]).Length(), 0.005f) << part << ' ' << i;
        }
    }
}

TEST_P(Moves, HangingHairSwingsOutInATurnAndSettlesAfter) {
    const Clip clip = Perform("windUp rest:4", false);
    for (const std::string_view name : Swing::BoneNames()) {
        const int bone = clip.skeleton.Find(name);
        ASSERT_NE(bone, kNoBone) << name;
        const auto degrees = [&](size_t frame) {
            return orvandel::RadiansToDegrees(
                2 * std::acos(std::min(std::abs(clip.frames[frame][bone].orientation.w), 1.0f)));
        };
        float most = 0;
        for (size_t frame = 0; frame < clip.frames.size(); ++frame) most = std::max(most, degrees(frame));
        EXPECT_GT(most, 15) << name;
        EXPECT_LT(most, 56) << name;
        EXPECT_LT(degrees(clip.frames.size() - 1), 0.5f) << name;
    }
}

TEST_P(Moves, HangingHairKeepsOutOfTheHeadAndOffTheShoulders) {
    // The flesh of the figures: the skull is a ball at least 11 cm across from its centre, and the shoulders are 4.5 cm
    // thick round the line from the clavicle's root to the top of the arm.
    constexpr Vector3 kSkullCentre(0, 0.12f, 0.01f);
    constexpr float kSkull = 0.11f, kShoulder = 0.045f;
    // The lowest point of each lock in the figures' hair, from its bone as it stands at rest.
    const std::map<std::string_view, Vector3> tips = {
        {"bjPonytail", {0.02f, -0.25f, -0.03f}},    {"bjLeftPigtail", {-0.02f, -0.21f, 0.01f}},
        {"bjRightPigtail", {0.02f, -0.21f, 0.01f}}, {"bjLeftTwists", {-0.024f, -0.19f, -0.02f}},
        {"bjBackTwists", {0, -0.2f, -0.044f}},      {"bjRightTwists", {0.024f, -0.19f, -0.02f}}};
    for (const std::string& path : FindSongScores(content)) {
        const Clip clip = DanceTo(path);
        const int head = clip.skeleton.Find("bjHead");
        const int clavicles[] = {clip.skeleton.Find("bjLeftClavicle"), clip.skeleton.Find("bjRightClavicle")};
        const int arms[] = {clip.skeleton.Find("bjLeftUpperArm"), clip.skeleton.Find("bjRightUpperArm")};
        for (const std::string_view name : Swing::BoneNames()) {
            const int bone = clip.skeleton.Find(name);
            float nearestSkull = 1, nearestShoulder = 1;
            for (const Pose& frame : clip.frames) {
                const Pose world = clip.skeleton.ToWorld(frame);
                const Vector3 tip = world[bone].Apply(tips.at(name));
                nearestSkull = std::min(nearestSkull, (tip - world[head].Apply(kSkullCentre)).Length());
                for (int side = 0; side < 2; ++side) {
                    const Vector3 a = world[clavicles[side]].position, along = world[arms[side]].position - a;
                    const float t = std::clamp((tip - a).Dot(along) / along.LengthSquared(), 0.0f, 1.0f);
                    nearestShoulder = std::min(nearestShoulder, (tip - (a + along * t)).Length());
                }
            }
            EXPECT_GT(nearestSkull, kSkull) << path << ' ' << name;
            EXPECT_GT(nearestShoulder, kShoulder) << path << ' ' << name;
        }
    }
}

TEST_P(Moves, EveryDanceLastsItsSongWithoutAPop) {
    for (const std::string& path : FindSongScores(content)) {
        const Clip clip = DanceTo(path);
        EXPECT_NEAR(static_cast<double>(clip.frames.size() - 1) * clip.secondsPerFrame, score.Seconds(), 0.001);

        // No bone turns by 45 degrees from one frame to the next.
        for (size_t frame = 1; frame < clip.frames.size(); ++frame) {
            for (size_t bone = 0; bone < clip.skeleton.bones.size(); ++bone) {
                const float dot = clip.frames[frame][bone].orientation.Dot(clip.frames[frame - 1][bone].orientation);
                ASSERT_GT(std::abs(dot), std::cos(orvandel::kPi / 8))
                    << path << ' ' << clip.skeleton.bones[bone].name << " in frame " << frame;
            }
        }
    }
}

TEST_P(Moves, ACompressedDanceStaysWithinTwoMillimetres) {
    // Every song, measured once, came within 1.4 mm: the first is the one that this began with, the second had the
    // least to spare.
    for (const std::string song : {"takecareofthisworld", "everybodyindahouse"}) {
        const std::string path = "music/songs/" + song + ".score";
        const Clip clip = DanceTo(path);
        PlayedFile played(EncodeSnw(job, {{{clip.skeleton, {}}}, {clip}}, {}));

        float worst = 0;
        const char* worstBone = "";
        for (size_t frame = 0; frame + 1 < clip.frames.size(); ++frame) {
            const Pose expected = clip.skeleton.ToWorld(clip.frames[frame]);
            for (const char* name : kExtremities) {
                const int bone = clip.skeleton.Find(name);
                const Vector3 position = played.PositionAt(bone, static_cast<float>(frame) * clip.secondsPerFrame);
                const float error = (position - expected[bone].position).Length();
                if (error > worst) std::tie(worst, worstBone) = std::tuple(error, name);
            }
        }
        EXPECT_LT(worst, 0.002f) << song << ' ' << worstBone;
    }
}

INSTANTIATE_TEST_SUITE_P(, Moves, testing::Values("female", "male"));

using MoveSources = WorkshopTest;

TEST_F(MoveSources, AMistakeIsReportedWithItsLine) {
    Borrow("figures/rig.xml");
    const struct {
        const char *moves, *routine, *error;
    } cases[] = {
        {"0 elbow 3", "rest", "a.moves:2: there is no control or shape called elbow"},
        {"0 head 1 2 3 4", "rest", "a.moves:2: head takes a shape or 1 to 3 numbers"},
        {"2 head 1", "rest", "a.moves:2: this beat is outside the move"},
        {"1 arms 30 90 0\n1 larm 30 90 0", "rest", "a.moves:3: the keys of larm are out of order"},
        {"move hop 0", "rest", "a.moves:2: a move's beats and pace must be above 0"},
        {"move rest 1", "rest", "a.moves:2: there is already a move called rest"},
        {"", "~hop:4", "a.clips.xml:1: there is no move called ~hop:4"},
        {"", "rest:1", "a.clips.xml:1: rest:1 is shorter than its move"},
        {"", " ", "a.clips.xml:1: a routine needs a move"},
    };
    for (const auto& [moves, routine, error] : cases) {
        Author("moves/a.moves", std::string("move rest 2\n") + moves);
        Author("moves/a.clips.xml",
               std::string("<clips><loop name='a' rig='male' tempo='90' moves='") + routine + "'/></clips>");
        EXPECT_THAT(Bake(), testing::HasSubstr(error));
    }
}

}  // namespace
}  // namespace baker
