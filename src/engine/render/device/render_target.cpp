#include "engine/render/device/render_target.h"

#include "engine/render/device/render_device.h"

namespace orvandel {

void RenderTarget::Bind() {
    RenderDevice::Instance().SetTarget(texture, {0, 0, GetWidth(), GetHeight()});
}

void RenderTarget::Unbind() {
    RenderDevice::Instance().Flush();
}

void RenderTarget::ReadBack(Texture& destination) {
    RenderDevice::Instance().Copy(*texture, destination);
}

void RenderWindow::ResolveBackBuffer() {
    ReadBack(*resolved);
    resolveRequested = false;
}

const Ref<Texture>& RenderWindow::GetResolvedTexture() {
    if (resolveRequested) ResolveBackBuffer();
    return resolved;
}

ScopedRenderTarget::ScopedRenderTarget(RenderTarget& target)
    : previous(RenderDevice::Instance().GetTarget()), previousViewport(RenderDevice::Instance().GetViewport()) {
    target.Bind();
}

ScopedRenderTarget::~ScopedRenderTarget() {
    RenderDevice::Instance().SetTarget(previous, previousViewport);
}

}  // namespace orvandel
