#pragma once

#include "game/stage/characters/character.h"

/// The dancers of a dance, whom the `CharacterManager` owns. The players' come first, and their partners after. A
/// dancer who is not there is ignored.
namespace tavrolo::Troupe {

enum class Formation { Standing, Dancing };

/// Dresses everyone whom the game mode puts on the stage, and leaves them standing. The `Song` must have its record.
void Load(bool mirrored);
void Place(Formation formation);

void Play(int dancer, CharacterAnimation animation);
void PlayAll(CharacterAnimation animation);

/// The dancer glows with the stored power, from 0 to 1, and trails sparks while it is spent.
void ShowBonus(int dancer, float power, bool active);

}  // namespace tavrolo::Troupe
