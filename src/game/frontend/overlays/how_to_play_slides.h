#pragma once

#include <vector>

#include "game/menu/menu.h"

namespace tavrolo {

enum class HowToPlayTopic { Controls, ControllerPlay, DanceMatPlay, KeyboardPlay };

/// Adds a backdrop and the topic's slides to an empty menu, and loads its cast. Returns the slides, in order.
std::vector<MenuItem*> BuildHowToPlaySlides(Menu& menu, HowToPlayTopic topic);

}  // namespace tavrolo
