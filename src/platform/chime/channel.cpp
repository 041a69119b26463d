#include "platform/chime/channel.h"

#include <algorithm>
#include <cmath>

namespace platform::chime {
namespace {

// The interpolator looks at one frame before the head and two after it.
constexpr std::int64_t kLookBehind = 1;
constexpr std::int64_t kLookAhead = 2;
constexpr std::size_t kWindowFrames = kBlockFrames * kMaxRate / kOutputRate + kLookBehind + kLookAhead + 2;

// Far beyond any sound's life, yet small enough to be multiplied by the output rate.
constexpr std::int64_t kNever = INT64_MAX / (2 * kOutputRate);

// Per frame: a change from silence to full level takes 3 ms, which does not click.
constexpr float kGainStep = 1.0f / 128;

/// The Catmull-Rom spline through four samples, between the middle two.
float Interpolate(float a, float b, float c, float d, float t) {
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

float Approach(float value, float target) {
    return std::clamp(target, value - kGainStep, value + kGainStep);
}

}  // namespace

void Channel::Start() {
    status = Voice::Status::Playing;
}

void Channel::SetPaused(bool paused) {
    if (paused && status == Voice::Status::Playing) {
        status = Voice::Status::Paused;
    } else if (!paused && status == Voice::Status::Paused) {
        status = Voice::Status::Playing;
        heard = static_cast<double>(head);
    }
}

void Channel::Seek(std::int64_t frame) {
    if (status == Voice::Status::Done) status = Voice::Status::Ready;
    head = cuedAt = frame;
    heard = static_cast<double>(frame);
    fraction = firstPass = 0;
    hasPlayed = false;
    tape->Cue(frame);
}

void Channel::SetLoopCount(int count) {
    loopCount = count;
    if (hasPlayed) firstPass = head / tape->Length();
}

double Channel::HeardFrame(double outputFrame) {
    const auto length = static_cast<double>(tape->Length());
    if (status == Voice::Status::Done) return length;

    const double unheard = std::max(0.0, static_cast<double>(renderedUntil) - outputFrame);
    const double rendered = static_cast<double>(head) + static_cast<double>(fraction) / kOutputRate;
    heard = std::max(heard, rendered - unheard * rate / kOutputRate);
    return heard >= static_cast<double>(EndFrame()) ? length : std::fmod(heard, length);
}

bool Channel::Render(Stereo* mix, std::size_t count, std::int64_t outputFrame) {
    if (status != Voice::Status::Playing) return false;
    // Until the first frames after a seek are read, the silence is the seek's, not a reader that fell behind.
    const bool wasPlaying = hasPlayed;

    // A stream that has run dry waits, so that its position stays true to what was heard.
    const bool failed = tape->HasFailed();
    const std::int64_t ready = tape->ReadyUntil();
    const std::int64_t limit = ready >= EndFrame() ? EndFrame() : ready - kLookAhead;
    const std::int64_t playable = std::min(OutputFramesBefore(limit), static_cast<std::int64_t>(count));

    if (playable > 0) {
        if (!hasPlayed || !mix) gain = TargetGain();
        if (mix) {
            Stereo block[kBlockFrames];
            const std::span sound(block, static_cast<std::size_t>(playable));
            Resample(sound);
            Accumulate(sound, mix);
        }
        fraction += playable * rate;
        head += fraction / kOutputRate;
        fraction %= kOutputRate;
        hasPlayed = true;
        renderedUntil = outputFrame + playable;
        tape->Consume(std::max(cuedAt, std::min(head, ready) - kLookBehind));
    }
    if (head >= EndFrame() || (failed && head >= limit)) End();

    const bool ranDry = wasPlaying && status == Voice::Status::Playing && playable < static_cast<std::int64_t>(count);
    if (ranDry) ++underRuns;
    return ranDry;
}

std::optional<std::int64_t> Channel::OutputFramesReady() const {
    const std::int64_t ready = tape->ReadyUntil();
    if (status != Voice::Status::Playing || !hasPlayed || ready >= EndFrame()) return std::nullopt;
    return std::max<std::int64_t>(0, OutputFramesBefore(ready - kLookAhead));
}

std::int64_t Channel::EndFrame() const {
    const std::int64_t passes = firstPass + loopCount;
    return loopCount <= 0 || passes > kNever / tape->Length() ? kNever : passes * tape->Length();
}

std::int64_t Channel::OutputFramesBefore(std::int64_t tapeFrame) const {
    return ((tapeFrame - head) * kOutputRate - fraction + rate - 1) / rate;
}

Stereo Channel::TargetGain() const {
    // Panning only turns the far side down, so that the centre plays at the levels as given.
    return {levels.left * std::min(1.0f, 2 * (1 - pan)), levels.right * std::min(1.0f, 2 * pan)};
}

void Channel::Resample(std::span<Stereo> sound) const {
    // Whatever lies before the cue or after the end is silence.
    Frame window[kWindowFrames];
    const std::int64_t first = head - kLookBehind;
    const std::int64_t last = head + (fraction + (std::ssize(sound) - 1) * rate) / kOutputRate + kLookAhead;
    const std::int64_t from = std::max(first, cuedAt);
    const std::int64_t until = std::min(last + 1, EndFrame());
    tape->Copy(from, {window + (from - first), static_cast<std::size_t>(until - from)});

    std::int64_t position = fraction;
    for (Stereo& out : sound) {
        const Frame* at = window + position / kOutputRate;
        const float t = static_cast<float>(position % kOutputRate) / kOutputRate;
        out = {Interpolate(at[0].left, at[1].left, at[2].left, at[3].left, t),
               Interpolate(at[0].right, at[1].right, at[2].right, at[3].right, t)};
        position += rate;
    }
}

void Channel::Accumulate(std::span<const Stereo> sound, Stereo* mix) {
    const Stereo target = TargetGain();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        gain = {Approach(gain.left, target.left), Approach(gain.right, target.right)};
        mix[i].left += sound[i].left * gain.left;
        mix[i].right += sound[i].right * gain.right;
    }
}

}  // namespace platform::chime
