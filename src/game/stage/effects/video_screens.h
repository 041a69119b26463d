#pragma once

#include <deque>

#include "engine/render/device/render_target.h"
#include "engine/render/shaders/gpu_shader.h"
#include "game/stage/effects/video_wall_fx.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {

/// The screens of a set, numbered as videoWallChannels. Each shows a video wall, which it borrows, and cross-fades to
/// the next.
class VideoScreens : NonCopyable {
public:
    VideoScreens();

    /// Returns the new channel's picture.
    Ref<Texture> AddChannel();

    /// Ignores a channel that does not exist.
    void Show(int channel, VideoWallFx& wall);
    void Forget(const VideoWallFx& wall);

    /// On every channel, even one that did not change.
    void RestartFade() { videoWallFade = 1; }

    void Update(float dt) { videoWallFade = MaxFloat(videoWallFade - dt, 0); }
    void Render();

private:
    static constexpr int kSize = VideoWallFx::kSize;

    struct VideoWallChannel {
        RenderTarget target{kSize, kSize};
        VideoWallFx* previous = nullptr;
        VideoWallFx* current = nullptr;
    };

    std::deque<VideoWallChannel> videoWallChannels;
    float videoWallFade = 0;
    RenderTarget blendTarget{kSize, kSize};
    bool blendTargetMade = false;
    OrthogonalCamera blendCamera{kSize, kSize};
    Ref<TexturedMaterial> blendMaterial;
    Ref<Shader> blendShader;
};

}  // namespace tavrolo
