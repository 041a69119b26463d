#pragma once

#include "game/services/input/game_action.h"
#include "game/services/input/input_mapper_tavrolo_base.h"

namespace tavrolo {

/// Answers the `GameAction`s from keyboard, mouse, pad or mat, by what each player dances with. The device index is
/// the player and the pad at once; "any device" means the first. The application registers it as "tavrolo".
class InputMapperTavrolo final : public InputMapperTavroloBase {
public:
    float GetValue(InputId id, int device, int subIndex) const override;
};

}  // namespace tavrolo
