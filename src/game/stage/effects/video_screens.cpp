#include "game/stage/effects/video_screens.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/shaders/screen_quad.h"

namespace tavrolo {
namespace {

void DrawWall(VideoWallFx* wall) {
    if (!wall) return RenderDevice::Instance().Clear(ClearFlags::All, Color32::kBlack);
    const ScopedCamera camera(wall->GetCamera());
    wall->Submit();
}

}  // namespace

VideoScreens::VideoScreens()
    : blendMaterial(MakeRef<TextureColorShaderMaterial>(blendTarget.GetTexture())),
      blendShader(ShaderManager::Instance().GetShader("VideoWallBlendShader")) {}

Ref<Texture> VideoScreens::AddChannel() {
    return videoWallChannels.emplace_back().target.GetTexture();
}

void VideoScreens::Show(int channel, VideoWallFx& wall) {
    if (channel < 0 || channel >= std::ssize(videoWallChannels)) return;
    videoWallChannels[channel].previous = std::exchange(videoWallChannels[channel].current, &wall);
    wall.Restart();
}

void VideoScreens::Forget(const VideoWallFx& wall) {
    for (VideoWallChannel& channel : videoWallChannels) {
        if (channel.previous == &wall) channel.previous = nullptr;
        if (channel.current == &wall) channel.current = nullptr;
    }
}

void VideoScreens::Render() {
    // The cross-fade's picture is first drawn into at the first change of wall, which comes in the song: make it now,
    // in the intro, so that the song's frames make no picture.
    if (!blendTargetMade && !videoWallChannels.empty()) {
        const ScopedRenderTarget blend(blendTarget);
        RenderDevice::Instance().Clear(ClearFlags::Color, Color32::kBlack);
        blendTargetMade = true;
    }
    for (auto& [target, previous, current] : videoWallChannels) {
        const ScopedRenderTarget screen(target);
        if (videoWallFade == 0 || !previous || !current || previous == current) {
            DrawWall(current);
            continue;
        }

        {
            const ScopedRenderTarget incoming(blendTarget);
            DrawWall(current);
        }
        DrawWall(previous);
        const ScopedCamera camera(blendCamera);
        const RenderState::Blending blending;
        DrawScreenQuad(*blendShader, blendMaterial.Get(), {0, 0, kSize, kSize}, {0, 0, 1, 1},
                       Color32(ColorF::kWhite.WithAlpha(1 - videoWallFade)));
    }
}

}  // namespace tavrolo
