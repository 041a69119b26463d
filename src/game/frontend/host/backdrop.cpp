#include "game/frontend/host/backdrop.h"

#include "engine/foundation/random.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "game/menu/layout/align.h"

namespace tavrolo {
namespace {

constexpr float kSlideDistance = 1500;
/// How much of the remaining way is covered in a second.
constexpr float kSlideRate = 4.5f;
/// Of the picture's centre, from the screen's.
constexpr Vector2 kRestingPlace{-61, -21};

Vector2 PickDirection() {
    const float y = RandomGenerator::NextFloatSigned();
    Vector2 direction(RandomGenerator::NextFloatSigned(), y);
    direction.Normalize();
    return direction;
}

}  // namespace

Backdrop::Backdrop() : slideDirection(PickDirection()) {}

void Backdrop::Load() {
    backgroundTexture = TextureManager::Instance().LoadTexture("[CP]/Menu/Textures/background.tga");
    if (!backgroundTexture) return;

    const float scale = kReferenceScreenSize.y / backgroundTexture->GetHeight();
    backgroundRect = {FPoint(50, 50) + UVector2(kRestingPlace, Unit::VirtualX),
                      VPoint(backgroundTexture->GetWidth() * scale, backgroundTexture->GetHeight() * scale)};
}

void Backdrop::SlideOut() {
    slideDirection = PickDirection();
    slideOffset = {};
    slideTarget = slideDirection * kSlideDistance;
}

void Backdrop::SlideIn() {
    slideOffset = slideDirection * -kSlideDistance;
    slideTarget = {};
}

void Backdrop::Update(float dt) {
    slideOffset = slideOffset + (slideTarget - slideOffset) * MinFloat(dt * kSlideRate, 1);
}

void Backdrop::DrawFill(std::uint8_t alpha) {
    const Vector2 screen = FPoint(100, 100).ToPixels();
    DrawFilledRect(0, 0, screen.x, screen.y, kColor.WithAlpha(alpha));
}

void Backdrop::DrawPicture() const {
    if (!backgroundTexture) return;

    const URect shifted(backgroundRect.position - UVector2(slideOffset, Unit::VirtualX), backgroundRect.size);
    const FloatRect area = AlignRectToAnchor(shifted, Align::Center).ToPixels();
    DrawTexturedRect(area.x, area.y, area.width, area.height, Color32::kWhite, backgroundTexture.Get());
}

}  // namespace tavrolo
