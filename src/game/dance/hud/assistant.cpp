#include "game/dance/hud/assistant.h"

#include "engine/render/resources/texture_manager.h"
#include "game/dance/hud/beat.h"

namespace tavrolo {
namespace {

constexpr float kDegreesPerSecond = 5;

}  // namespace

Assistant::Assistant()
    : images{LoadPicture("Assistant/leftrightgesture01.tga"), LoadPicture("Assistant/leftrightgesture02.tga")} {}

void Assistant::Update(float dt) {
    constexpr float kSecondsEach = 1;
    timer += dt;
    if (timer > kSecondsEach) {
        frame = (frame + 1) % 2;
        timer = 0;
    }
}

void Assistant::DrawHint(MenuRenderer& renderer) const {
    constexpr Vector2 kCorners[] = {{-50, -100}, {50, -100}, {50, 100}, {-50, 100}};
    UQuad corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 point = placement.ApplyToPoint({kCorners[i].x, kCorners[i].y, 0});
        corners[i] = PPoint(point.x, point.y);
    }
    renderer.DrawTexturedQuad(corners, images[frame].Get(), ColorF::kWhite);
}

void BeatEffect::Update(float dt) {
    constexpr float kReach = 0.2f;
    constexpr float kSwell = 0.25f;
    angle += kDegreesPerSecond * dt;
    scale = 1 + kSwell * MaxFloat(0, kReach - DistanceToBeat(Song::Instance()));
}

void BeatEffect::GetTransform(Matrix3x3& matrix) {
    matrix = matrix * MakeRotationMatrix2D(DegreesToRadians(angle)) * MakeScaleMatrix2D({scale, scale});
}

float BeatEffect::GetOpacity() const {
    return (std::fmod(angle / kDegreesPerSecond, 1.0f) + 1) * 0.5f;
}

void BeatEffect::PreDraw(MenuRenderer& renderer) {
    renderer.PushOpacity(GetOpacity());
}

}  // namespace tavrolo
