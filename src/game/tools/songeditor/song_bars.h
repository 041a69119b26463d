#pragma once

#include "engine/foundation/math/rect.h"
#include "game/services/engine_names.h"

/// What the play bar and the phase bar share: both lie across the bottom of the back buffer and lay the whole song's
/// music along their inside, the bar less a pixel on each side.
namespace tavrolo::song_bars {

inline constexpr float kHeight = 20;

/// As wide as the back buffer less 10 pixels on each side, with its top `aboveBottom` pixels above the bottom.
FloatRect LayOut(float aboveBottom);

/// Where a time of the song lies on the inside of a bar; not finite for a song without music.
float TimeToX(const FloatRect& inner, float time);

}  // namespace tavrolo::song_bars
