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
    serializer.Field("BackGroundColor", backgroundColor);
    backgroundColor.SetAlpha(1);
}

void ColorVideoWallFx::Render(RendererInterface&) {
    RenderDevice::Instance().Clear(ClearFlags::All, Color32(backgroundColor));
}

void ParticleVideoWallFx::Serialize(Serializer& serializer) {
    ColorVideoWallFx::Serialize(serializer);
    const Serializer::Group group(serializer, "ParticleSystem");
    particleSystem.Serialize(serializer);
}

void ParticleVideoWallFx::Render(RendererInterface& renderer) {
    ColorVideoWallFx::Render(renderer);
    particleSystem.Render(renderer);
}

void ImageVideoWallFx::ImageSequence::Serialize(Serializer& serializer) {
    if (serializer.Field("Filename", fileName) && serializer.IsReading()) {
        texture = TextureManager::Instance().LoadTextureOrMissing(fileName);
    }
    serializer.Field("FrameCount", frameCount);
    if (frameCount == 0) frameCount = 1;
}

void ImageVideoWallFx::Serialize(Serializer& serializer) {
    serializer.Field("FrameChangeDelay", frameChangeDelay);
    SerializeNumbered(serializer, "SequenceCount", "Sequence", sequences);
    if (serializer.IsReading()) Restart();
}

void ImageVideoWallFx::Update(float dt) {
    frameTimer -= dt;
    if (sequences.empty() || frameTimer > 0) return;

    frameTimer = frameChangeDelay;
    frameIndex = (frameIndex + 1) % sequences[sequenceIndex].frameCount;
    if (frameIndex == 0) sequenceIndex = (sequenceIndex + 1) % static_cast<unsigned>(sequences.size());
}

void ImageVideoWallFx::Render(RendererInterface&) {
    if (sequences.empty() || !sequences[sequenceIndex].texture) return;

    const auto frames = static_cast<float>(sequences[sequenceIndex].frameCount);
    const float left = static_cast<float>(frameIndex) / frames, right = static_cast<float>(frameIndex + 1) / frames;
    DrawTexturedRect(0, 0, kSize, kSize, Color32::kWhite, sequences[sequenceIndex].texture.Get(),
                     {{{left, 0}, {right, 0}, {right, 1}, {left, 1}}});
}

}  // namespace tavrolo
