#pragma once

#include "engine/input/input_mapper.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The part of the game's mapper that does not depend on the devices: making one gives the `GameAction`s their names.
class InputMapperTavroloBase : public InputMapper {
protected:
    InputMapperTavroloBase();
};

}  // namespace tavrolo
