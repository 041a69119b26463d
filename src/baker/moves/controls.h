#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "baker/snw/scene.h"

/// The strings by which a dancer is worked, in centimetres and degrees. What each number means is in docs/moves.md.
/// Those of a limb count outwards from the centre line, so the same numbers serve either side.
namespace baker {

enum class Control {
    Body,
    Weight,
    Bounce,
    Turn,
    Hips,
    Chest,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftArm,
    RightArm,
    LeftFoot,
    RightFoot,
};

inline constexpr size_t kControlCount = static_cast<size_t>(Control::RightFoot) + 1;

/// One `T` for each control.
template <class T>
struct PerControl {
    T& operator[](Control control) { return items[static_cast<size_t>(control)]; }
    const T& operator[](Control control) const { return items[static_cast<size_t>(control)]; }

    std::array<T, kControlCount> items{};
};

/// The numbers of one control. Those that it does not use are 0.
using Setting = std::array<float, 7>;

/// The whole dancer at one moment.
using Posture = PerControl<Setting>;

/// Where things are in the setting of a foot, of an arm, and of the hips, chest or head.
enum FootNumber { kFootOut, kFootUp, kFootForward, kFootHeel, kFootSplay };
enum ArmNumber { kArmAcross, kArmRaise, kArmReach, kArmElbow, kArmTwist, kArmWrist, kArmFingers };
enum AngleNumber { kPitch, kYaw, kRoll };

struct ControlInfo {
    Control control;
    std::string_view name;
    std::string_view pairName;  ///< Sets this control and its opposite at once.
    Control opposite;
    size_t numbers;
    unsigned negatedInMirror;  ///< A bit for each number.
    float springHertz;         ///< How stiffly it follows its keys; 0 is exactly.
};

inline constexpr ControlInfo kControls[kControlCount] = {
    {Control::Body, "body", "", Control::Body, 3, 0b001, 0},
    {Control::Weight, "weight", "", Control::Weight, 1, 0b001, 6},
    {Control::Bounce, "bounce", "", Control::Bounce, 1, 0, 0},
    {Control::Turn, "turn", "", Control::Turn, 1, 0b001, 0},
    {Control::Hips, "hips", "", Control::Hips, 3, 0b110, 6},
    {Control::Chest, "chest", "", Control::Chest, 3, 0b110, 4},
    {Control::Head, "head", "", Control::Head, 3, 0b110, 3},
    {Control::LeftShoulder, "lshoulder", "shoulders", Control::RightShoulder, 2, 0, 6},
    {Control::RightShoulder, "rshoulder", "shoulders", Control::LeftShoulder, 2, 0, 6},
    {Control::LeftArm, "larm", "arms", Control::RightArm, 7, 0, 5},
    {Control::RightArm, "rarm", "arms", Control::LeftArm, 7, 0, 5},
    {Control::LeftFoot, "lfoot", "feet", Control::RightFoot, 5, 0, 0},
    {Control::RightFoot, "rfoot", "feet", Control::LeftFoot, 5, 0, 0},
};

constexpr bool IsArm(Control control) {
    return control == Control::LeftArm || control == Control::RightArm;
}

constexpr bool IsFoot(Control control) {
    return control == Control::LeftFoot || control == Control::RightFoot;
}

}  // namespace baker
