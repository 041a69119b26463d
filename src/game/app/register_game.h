#pragma once

namespace tavrolo {

/// Fills the factories with the classes of every layer.
void RegisterGameClasses();

/// Makes the game's singletons. They are destroyed in the reverse order, so each outlives those that use it.
void CreateGameSingletons();

}  // namespace tavrolo
