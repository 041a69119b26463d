#include "engine/frame/mouse_cursor.h"

#include "engine/foundation/log.h"
#include "engine/input/input_devices.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"

namespace orvandel {

MouseCursor::MouseCursor() {
    // The manager must be the older singleton, to outlive the pictures.
    TextureManager::Instance();
}

void MouseCursor::AddCursor(std::string_view name, std::string_view imageFile, const Vector2& hotSpot) {
    if (Ref<Texture> texture = TextureManager::Instance().LoadTexture(imageFile, TextureLoad::Plain)) {
        pictures[std::string(name)] = {texture, hotSpot};
    } else {
        DebugPrint("Couldn't load cursor image '%s'!", String(imageFile).CStr());
    }
}

void MouseCursor::SetCursor(std::string_view name) {
    if (const auto found = pictures.find(name); found != pictures.end()) current = &*found;
}

void MouseCursor::Show(bool show, bool force) {
    if (force) {
        showCounter = show ? 0 : -1;
    } else {
        showCounter += show ? 1 : -1;
    }
}

void MouseCursor::Update() {
    const platform::MouseState& mouse = MouseInputPc::Instance().GetState();
    const Vector2 now(std::floor(mouse.x), std::floor(mouse.y));
    hasMoved = hasMoved || now != position;
    position = now;
}

void MouseCursor::Render() {
    if (!current || !hasMoved || !IsVisible()) return;

    const ScopedRenderTarget target(RenderDevice::Instance().GetMainWindow());
    const OrthogonalCamera screen;
    const ScopedCamera camera(screen);
    const ScopedWorld world{Matrix4x4()};
    const RenderState::ZEnable onTop(false);
    const RenderState::Blending blending;

    const Picture& picture = current->second;
    const Vector2 corner = position - picture.hotSpot;
    const Vector2 size = picture.texture->GetSize();
    DrawTexturedRect(corner.x, corner.y, size.x, size.y, Color32::kWhite, picture.texture.Get());
}

}  // namespace orvandel
