#include "baker/moves/animator.h"

#include <algorithm>

#include "baker/moves/swing.h"
#include "baker/moves/timeline.h"

namespace baker {
namespace {

using namespace orvandel;

constexpr float kFramesPerSecond = 60;

// Below 1, so that a quick stop overshoots a little.
constexpr float kDampingRatio = 0.55f;
constexpr int kSpringStepsPerFrame = 4;

// A loop is played this often before the pass that is kept, to let the springs forget how they started.
constexpr int kWarmUpPasses = 2;

// Degrees for each centimetre of the dip, and how many beats after the knees each part gives.
constexpr float kChestNod = 0.9f;
constexpr float kChestNodDelay = 0.06f;
constexpr float kHeadNod = 1.3f;
constexpr float kHeadNodDelay = 0.14f;
constexpr float kArmSag = 0.8f;

// A hand trails behind an arm that rises or falls: seconds of the arm's speed, and at most so many degrees.
constexpr float kWristDrag = 0.06f;
constexpr float kMostWristDrag = 25;
// A fist does not trail.
constexpr float kFistCurl = 100;

/// Follows a timeline with each control on its spring.
class Follower {
public:
    Follower(const Timeline& timeline, float secondsPerBeat) : timeline(timeline), secondsPerBeat(secondsPerBeat) {
        for (const ControlInfo& info : kControls) posture[info.control] = timeline.At(info.control, 0);
    }

    Posture Advance(float beat, float seconds) {
        for (const ControlInfo& info : kControls) {
            if (info.springHertz > 0) {
                Pull(info, beat, seconds);
            } else {
                posture[info.control] = timeline.At(info.control, beat);
            }
        }
        Posture result = posture;
        for (const Control arm : {Control::LeftArm, Control::RightArm}) {
            const float slack = std::clamp(1 - posture[arm][kArmFingers] / kFistCurl, 0.0f, 1.0f);
            const float drag = std::tanh(speeds[arm][kArmRaise] * kWristDrag / kMostWristDrag) * kMostWristDrag;
            result[arm][kArmWrist] += drag * slack;
        }
        return result;
    }

private:
    void Pull(const ControlInfo& info, float beat, float seconds) {
        // A spring is late by a known time. Reading that far ahead keeps the dancer on the beat.
        const float stiffness = kTwoPi * info.springHertz;
        const Setting goal = timeline.At(info.control, beat + 2 * kDampingRatio / stiffness / secondsPerBeat);
        const float dt = seconds / kSpringStepsPerFrame;
        for (size_t i = 0; i < info.numbers; ++i) {
            float& value = posture[info.control][i];
            float& speed = speeds[info.control][i];
            for (int step = 0; step < kSpringStepsPerFrame; ++step) {
                speed += stiffness * (stiffness * (goal[i] - value) - 2 * kDampingRatio * speed) * dt;
                value += speed * dt;
            }
        }
    }

    const Timeline& timeline;
    float secondsPerBeat;
    Posture posture;
    Posture speeds;
};

void AddBounce(Posture& posture, float beat) {
    const float depth = posture[Control::Bounce][0];
    const auto dip = [&](float delay) { return depth * (1 + std::cos(kTwoPi * (beat - delay))) / 2; };
    posture[Control::Body][1] -= dip(0);
    posture[Control::Chest][kPitch] += dip(kChestNodDelay) * kChestNod;
    posture[Control::Head][kPitch] += (dip(kHeadNodDelay) - depth / 2) * kHeadNod;
    for (const Control arm : {Control::LeftArm, Control::RightArm}) {
        posture[arm][kArmRaise] -= dip(kHeadNodDelay) * kArmSag;
    }
}

}  // namespace

Clip Animate(const Puppet& puppet, const Routine& routine, float secondsPerBeat, bool loops) {
    const float beats = BeatsOf(routine);
    const int steps = std::max(static_cast<int>(std::lround(beats * secondsPerBeat * kFramesPerSecond)), 1);
    const int firstKept = loops ? kWarmUpPasses * steps : 0;

    // One more pass after the kept one gives its last keys something to lead into.
    Routine played;
    for (int pass = 0; pass < (loops ? kWarmUpPasses + 2 : 1); ++pass) {
        played.insert(played.end(), routine.begin(), routine.end());
    }
    const Timeline timeline(played);
    Follower follower(timeline, secondsPerBeat);
    Swing swing(puppet.GetSkeleton());

    Clip clip;
    clip.skeleton = puppet.GetSkeleton();
    clip.secondsPerFrame = beats * secondsPerBeat / static_cast<float>(steps);
    clip.loops = loops;
    for (int frame = 0; frame <= firstKept + steps; ++frame) {
        const float beat = beats * static_cast<float>(frame) / static_cast<float>(steps);
        Posture posture = follower.Advance(beat, clip.secondsPerFrame);
        AddBounce(posture, beat);
        Pose pose = puppet.Solve(posture);
        swing.Follow(clip.skeleton, clip.secondsPerFrame, pose);
        if (frame >= firstKept) clip.frames.push_back(std::move(pose));
    }
    return clip;
}

}  // namespace baker
