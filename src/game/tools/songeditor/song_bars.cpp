#include "game/tools/songeditor/song_bars.h"

#include "engine/render/device/render_device.h"
#include "game/services/song/song.h"

namespace tavrolo::song_bars {
namespace {

constexpr float kSideMargin = 10;

}  // namespace

FloatRect LayOut(float aboveBottom) {
    const RenderDevice& device = RenderDevice::Instance();
    return {kSideMargin, static_cast<float>(device.GetHeight()) - aboveBottom,
            static_cast<float>(device.GetWidth()) - 2 * kSideMargin, kHeight};
}

float TimeToX(const FloatRect& inner, float time) {
    return time / Song::Instance().GetMusicLength() * inner.width + inner.x;
}

}  // namespace tavrolo::song_bars
