#pragma once

#include "engine/render/cameras/camera.h"
#include "game/stage/level/elements/game_element.h"
#include "game/stage/particles/fast_particle_system.h"

namespace tavrolo {

/// Base of what produces the picture of a stage screen. It draws, through its own camera, into the bound target.
class VideoWallFx : public TavroloGameElement {
public:
    /// In pixels, both ways.
    static constexpr int kSize = 256;

    virtual const Camera& GetCamera() const = 0;

    /// A set-up has put the wall on a screen.
    virtual void Restart() {}
};

class ColorVideoWallFx : public VideoWallFx {
public:
    ColorVideoWallFx();

    void Serialize(Serializer& serializer) override;
    void Render(RendererInterface& renderer) override;
    const Camera& GetCamera() const override { return camera; }

private:
    PerspectiveCamera camera;
    ColorF backgroundColor;
};

/// Particles before a plain colour, seen from the origin along +Z.
class ParticleVideoWallFx : public ColorVideoWallFx {
public:
    void Serialize(Serializer& serializer) override;
    void Update(float dt) override { particleSystem.Update(dt); }
    void Render(RendererInterface& renderer) override;

private:
    FastParticleSystem particleSystem;
};

/// A flip-book of pictures that each hold some frames side by side.
class ImageVideoWallFx : public VideoWallFx {
public:
    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;
    void Render(RendererInterface& renderer) override;
    const Camera& GetCamera() const override { return camera; }
    void Restart() override { sequenceIndex = frameIndex = 0; }

private:
    struct ImageSequence {
        void Serialize(Serializer& serializer);

        String fileName;
        Ref<Texture> texture;
        unsigned frameCount = 1;
    };

    OrthogonalCamera camera{kSize, kSize};
    std::vector<ImageSequence> sequences;
    float frameChangeDelay = 1;
    float frameTimer = 0;
    unsigned sequenceIndex = 0;
    unsigned frameIndex = 0;
};

}  // namespace tavrolo
