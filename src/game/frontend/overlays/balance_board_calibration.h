#pragma once

#include <array>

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

    /// A function check differs only in its headline.
    void Begin(bool isFunctionCheck);
    void SetStep(Step newStep);
    void SetStepText(int firstTextId, int secondTextId);
    void Finish();

    /// Nothing, unless begun. Hides the cursor.
    void Draw() const;

private:
    static constexpr int kStepCount = static_cast<int>(Step::Failed) + 1;

    Step step = Step::SwitchOn;
    bool active = false;
    bool functionCheck = false;
    String stepText;
    std::array<Ref<Texture>, kStepCount> pictures;
};

}  // namespace tavrolo
