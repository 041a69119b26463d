#pragma once

namespace tavrolo {

/// Fills the factories with the classes of every layer.
void RegisterGameClasses();

/// Makes the game's singletons, in a fixed order. They are destroyed in the reverse one, so each outlives those that
/// use it.
void CreateGameSingletons();

}  // namespace tavrolo
