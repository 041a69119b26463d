#pragma once

#include <array>

#include "engine/data/object/object.h"
#include "engine/foundation/math/color.h"
#include "game/services/engine_names.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// Every number by which a dance is judged and scored. The dance state owns it, and the others only read.
/// Performance and bonus power run from 0 to 1; times are in seconds.
class DancingSettings : public Object {
public:
    static constexpr int kBonusLevelCount = 4;

    struct Reward {
        float score;
        float performance;
        float bonus;
    };

    /// A press is good within half of `good` on either side of its step, but perfect within all of `perfect`.
    struct Windows {
        float good = 0.2f;
        float perfect = 0.04f;
    };

    /// The flash of a hit rises until `t1`, stays until `t2` and has gone at `t3`.
    struct HitAnimation {
        float t1, t2, t3;
    };

    struct Controller {
        Reward fail{0, -0.01f, -0.06f};
        Reward good{10, 0.005f, 0.02f};
        Reward perfect{20, 0.01f, 0.04f};
        Reward holdPerSecond{10, 0.01f, 0.01f};
        /// These two apply while the bonus runs.
        float bonusPowerPerSecond = -0.075f;
        float bonusPowerFail = -0.1f;
        Windows gamePad, danceMat;
    };

    /// All but the score are per second.
    struct Gesture {
        Reward correct{1, 0.05f, 0.05f};
        Reward wrong{0, -0.05f, -0.1f};
        /// These two apply while the bonus runs.
        float bonusPower = -0.1f;
        float bonusPowerFail = -0.2f;
    };

    DancingSettings() : Object("DancingSettings") {}

    void Serialize(Serializer& serializer) override;

    const Windows& GetWindows(DeviceType device) const {
        return device == DeviceType::DanceMat ? controller.danceMat : controller.gamePad;
    }

    /// By bonus level. Those of level 0 are not stored.
    std::array<float, kBonusLevelCount> thresholds = {0, 0.25f, 0.5f, 0.75f};
    std::array<float, kBonusLevelCount> multipliers = {1, 2, 3, 4};

    /// The mean gap between the steps of the hardest song and of the easiest.
    float minAverageEventDuration = 0.25f;
    float maxAverageEventDuration = 2;
    /// How much more a step of the easiest song moves the gauges, and how much less one of the hardest.
    float difficultyAdjustment = 0.5f;

    Controller controller;
    Gesture gesture;

    HitAnimation goodAnimation{0.03f, 0.1f, 0.2f};
    HitAnimation perfectAnimation{0.04f, 0.2f, 0.35f};
    ColorF dancerWrongColor = ColorF::kRed;
    ColorF activateBalanceBoardColor = ColorF::kGreen;
};

}  // namespace tavrolo
