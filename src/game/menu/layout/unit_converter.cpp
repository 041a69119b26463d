#include "game/menu/layout/unit_converter.h"

#include "engine/render/device/render_device.h"
#include "game/menu/layout/units.h"

namespace tavrolo {
namespace {

thread_local const UnitFrame* currentFrame = nullptr;

}  // namespace

void UnitConverter::Initialize() {
    const RenderDevice& device = RenderDevice::Instance();
    screenSize = {static_cast<float>(device.GetWidth()), static_cast<float>(device.GetHeight())};
}

float UnitConverter::GetScale(Unit unit) const {
    const auto percentOf = [&](const UnitFrame* frame) {
        const Vector2& size = frame ? frame->pixels : screenSize;
        return (static_cast<int>(unit) % 2 == 0 ? size.x : size.y) / 100;
    };
    switch (unit) {
    case Unit::VirtualX:
    case Unit::VirtualY: return screenSize.y / kReferenceScreenSize.y;
    case Unit::ScreenX:
    case Unit::ScreenY: return percentOf(nullptr);
    case Unit::ParentX:
    case Unit::ParentY: return percentOf(currentFrame ? currentFrame->outer : nullptr);
    case Unit::LocalX:
    case Unit::LocalY: return percentOf(currentFrame);
    default: return 1;
    }
}

UnitFrame::UnitFrame(const UVector2& size) : outer(currentFrame) {
    // Open, and still empty, while its size is converted: "%" then means the outer frame, and "l" nothing.
    currentFrame = this;
    pixels = size.ToPixels();
}

UnitFrame::~UnitFrame() {
    currentFrame = outer;
}

}  // namespace tavrolo
