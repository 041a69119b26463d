#pragma once

namespace tavrolo {

/// Lets the `ShaderManager` make the game's shaders by name. Their materials are in materials.h, their programs in
/// "[SP]".
void RegisterGameShaders();

}  // namespace tavrolo
