#pragma once

namespace tavrolo {

/// Lets casts create the level's elements, its cameras and its audience by class name.
void RegisterLevelClasses();

}  // namespace tavrolo
