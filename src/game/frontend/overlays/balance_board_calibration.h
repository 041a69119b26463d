#pragma once

#include <array>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/string.h"
#include "engine/render/resources/texture.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The panel that talks a player on and off the balance board. It fills the screen and draws itself, in pixels; its
/// owner tells it how far the calibration has come.
class BalanceBoardCalibration {
public:
    enum class Step {
        SwitchOn,
        Connecting,  ///< Keeps the text of the step before.
        StepOff,
        Zeroing,
        BatteryLow,
        StepOn,
        Overloaded,
        Measuring,
        Unsteady,
        Done,
        Failed,
    };

    void LoadTextures();
    void ReleaseTextures() { pictures = {}; }

    /// `isFunctionCheck` differs only in its headline.
    void Start(bool isFunctionCheck);
    void SetStep(Step newStep);
    void SetStepText(int firstTextId, int secondTextId);
    void Finish();
    /// Nothing moves on the panel by itself: its owner sets the steps.
    void Update(float /*dt*/) {}
    /// From `Start` until `Finish`.
    bool IsActive() const { return active; }

    /// Nothing, unless begun. Hides the cursor.
    void Draw() const;

private:
    /// Seven are shown by step; the eighth, the sync picture, is loaded with them but shown at none.
    static constexpr int kPictureCount = 8;

    Step step = Step::SwitchOn;
    bool active = false;
    /// True for the function check's headline.
    bool variant = false;
    /// Of the board's readings, for an owner that reports them; 0 from `Start`.
    int resetCount = 0;
    /// What such an owner would measure. The panel only clears them, at `Start`.
    struct Readings {
        FloatRect balanceArea{};
        float weight = 0;
        float balance = 0;
        std::array<float, 4> sensorZeros{};
        std::array<float, 4> sensorLoads{};
        std::array<float, 8> recentWeights{};
    } readings;
    String stepText;
    std::array<Ref<Texture>, kPictureCount> pictures;
};

}  // namespace tavrolo
