#pragma once

#include "game/stage/shaders/shader_utility.h"

/// The material assembly callbacks of a level's geometry, whose maps lie in "[TP]". docs/formats/gimg.md says which
/// name gets which shader.
namespace tavrolo {

/// A video wall's material comes without a texture.
void CreateLevelMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader);

bool CreateGlowMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader);

}  // namespace tavrolo
