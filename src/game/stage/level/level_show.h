#pragma once

#include "engine/data/object/object.h"
#include "engine/render/shaders/shader_material.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// What a set and its audience need from the show of lights and screens, which is built on top of them.
class LevelShow {
public:
    /// The show's own member of the level's cast. It must live until the level has loaded.
    virtual Object& GetLevelSettings() = 0;
    /// Gives one of the set's screens its picture.
    virtual void AddVideoWallChannel(TexturedMaterial& screen) = 0;

    /// The dynamic lightmaps for the set and for the audience.
    virtual Ref<Texture> GetLevelLightmap() const = 0;
    virtual Ref<Texture> GetAudienceLightmap() const = 0;

protected:
    ~LevelShow() = default;
};

}  // namespace tavrolo
