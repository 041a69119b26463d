#pragma once

#include "engine/input/input_mapper.h"

namespace orvandel {

class InputController;

/// The "default" mapper: names the `RawInput` ids and answers them from the devices. There is one keyboard and one
/// mouse, whatever the device index; for any pad, the one that is pushed furthest answers.
class DeviceInputMapper final : public InputMapper {
public:
    explicit DeviceInputMapper(InputController& controller);

    float GetValue(InputId id, int device, int subIndex) const override;
};

}  // namespace orvandel
