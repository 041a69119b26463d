#include "baker/moves/timeline.h"

#include <algorithm>

namespace baker {
namespace {

using namespace orvandel;

constexpr float kLongestStepBeats = 0.75f;
// A rest shorter than this would only be a stutter.
constexpr float kShortestRestBeats = 0.05f;

// In centimetres.
constexpr float kLowestStep = 2.5f;
constexpr float kHighestStep = 8;
constexpr float kStepHeightPerLength = 0.2f;
constexpr float kHeelDegreesPerHeight = 3;

float Slope(const Key& from, const Key& to, size_t number) {
    return (to.setting[number] - from.setting[number]) / (to.beat - from.beat);
}

/// The harmonic mean of the slopes on either side, and level at a turning point: the curve stays between its keys.
float Tangent(const std::vector<Key>& keys, size_t index, size_t number) {
    if (index == 0 || index + 1 == keys.size()) return 0;
    const float before = Slope(keys[index - 1], keys[index], number);
    const float after = Slope(keys[index], keys[index + 1], number);
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

/// Raises a foot that is `t` of the way from one place on the floor to another.
void LiftStep(Setting& foot, const Setting& from, const Setting& to, float t) {
    const float length = std::hypot(to[kFootOut] - from[kFootOut], to[kFootForward] - from[kFootForward]);
    if (length == 0 || from[kFootUp] > 0 || to[kFootUp] > 0) return;
    const float height = std::min(kLowestStep + length * kStepHeightPerLength, kHighestStep);
    const float lift = height * std::pow(4 * t * (1 - t), 1.5f);
    foot[kFootUp] += lift;
    foot[kFootHeel] += lift * kHeelDegreesPerHeight;
}

}  // namespace

Timeline::Timeline(const Routine& routine) {
    float start = 0;
    for (const auto& [move, beats] : routine) {
        for (float repeat = 0; repeat < beats; repeat += move.beats) {
            for (const ControlInfo& info : kControls) {
                for (const auto& [beat, setting] : move.keys[info.control]) {
                    if (repeat + beat < beats) Append(info.control, {start + repeat + beat, setting}, move.pace);
                }
            }
        }
        start += beats;
    }
}

void Timeline::Append(Control control, Key key, float pace) {
    std::vector<Key>& track = keys[control];
    if (!track.empty()) {
        const Key last = track.back();
        // After a pirouette the dancer faces front again, and does not unwind.
        if (control == Control::Turn) {
            key.setting[0] = last.setting[0] + std::remainder(key.setting[0] - last.setting[0], 360.0f);
        }
        const float departure = key.beat - (IsFoot(control) ? std::min(pace, kLongestStepBeats) : pace);
        if (departure > last.beat + kShortestRestBeats) track.push_back({departure, last.setting});
    }
    track.push_back(key);
}

Setting Timeline::At(Control control, float beat) const {
    const std::vector<Key>& track = keys[control];
    const auto next = std::ranges::upper_bound(track, beat, {}, &Key::beat);
    if (next == track.begin()) return track.front().setting;
    if (next == track.end()) return track.back().setting;

    const auto index = static_cast<size_t>(next - track.begin()) - 1;
    const Key& from = track[index];
    const float span = next->beat - from.beat;
    const float t = (beat - from.beat) / span;
    Setting setting;
    for (size_t i = 0; i < setting.size(); ++i) {
        const float lean = (1 - t) * Tangent(track, index, i) - t * Tangent(track, index + 1, i);
        setting[i] = Lerp(from.setting[i], next->setting[i], t * t * (3 - 2 * t)) + span * t * (1 - t) * lean;
    }
    if (IsFoot(control)) LiftStep(setting, from.setting, next->setting, t);
    return setting;
}

}  // namespace baker
