#pragma once

#include "engine/input/input_mapper.h"

namespace orvandel {

class InputController;

/// The "orvandel" mapper: names the `CameraAction` ids and answers them from the keyboard and the mouse.
class CameraInputMapper final : public InputMapper {
public:
    explicit CameraInputMapper(InputController& controller);

    float GetValue(InputId id, int device, int subIndex) const override;

private:
    const InputController& controller;
};

}  // namespace orvandel
