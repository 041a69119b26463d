#pragma once

namespace tavrolo {

/// The debug menu and the test states, each in `Factory<GameState>` under its class name.
void RegisterTestStateClasses();

}  // namespace tavrolo
