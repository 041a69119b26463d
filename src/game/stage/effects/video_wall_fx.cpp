#include "game/stage/effects/video_wall_fx.h"

#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "game/stage/effects/stage_fx.h"

namespace tavrolo {

ColorVideoWallFx::ColorVideoWallFx() {
    camera.aspect = 1;
    camera.Update(0);
}

void ColorVideoWallFx::Serialize(Serializer& serializer) {
    serializer.Field("BackGroundColor", background);
    background.SetAlpha(1);
}

void ColorVideoWallFx::Render(RendererInterface&) {
    RenderDevice::Instance().Clear(ClearFlags::All, Color32(background));
}

void ParticleVideoWallFx::Serialize(Serializer& serializer) {
    ColorVideoWallFx::Serialize(serializer);
    const Serializer::Group group(serializer, "ParticleSystem");
    particles.Serialize(serializer);
}

void ParticleVideoWallFx::Render(RendererInterface& renderer) {
    ColorVideoWallFx::Render(renderer);
    particles.Render(renderer);
}

void ImageVideoWallFx::ImageSequence::Serialize(Serializer& serializer) {
    if (serializer.Field("Filename", fileName) && serializer.IsReading()) {
        texture = TextureManager::Instance().LoadTextureOrMissing(fileName);
    }
    serializer.Field("FrameCount", frameCount);
    if (frameCount == 0) frameCount = 1;
}

void ImageVideoWallFx::Serialize(Serializer& serializer) {
    serializer.Field("FrameChangeDelay", secondsPerFrame);
    SerializeNumbered(serializer, "SequenceCount", "Sequence", sequences);
    if (serializer.IsReading()) Restart();
}

void ImageVideoWallFx::Update(float dt) {
    secondsLeft -= dt;
    if (sequences.empty() || secondsLeft > 0) return;

    secondsLeft = secondsPerFrame;
    frame = (frame + 1) % sequences[sequence].frameCount;
    if (frame == 0) sequence = (sequence + 1) % static_cast<unsigned>(sequences.size());
}

void ImageVideoWallFx::Render(RendererInterface&) {
    if (sequences.empty() || !sequences[sequence].texture) return;

    const auto frames = static_cast<float>(sequences[sequence].frameCount);
    const float left = static_cast<float>(frame) / frames, right = static_cast<float>(frame + 1) / frames;
    DrawTexturedRect(0, 0, kSize, kSize, Color32::kWhite, sequences[sequence].texture.Get(),
                     {{{left, 0}, {right, 0}, {right, 1}, {left, 1}}});
}

}  // namespace tavrolo
