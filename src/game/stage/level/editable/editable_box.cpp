#include "game/stage/level/editable/editable_box.h"

#include "engine/render/cameras/camera.h"
#include "engine/render/cameras/screen_projection.h"
#include "engine/render/render_engine.h"
#include "engine/text/debug_text.h"
#include "game/stage/level/elements/game_element.h"

namespace tavrolo {
namespace {

constexpr float kGlyphWidth = 8;

}  // namespace

void EditableBox::Serialize(Serializer& serializer) {
    serializer.Field("Size", size);
    serializer.Field("Color", color);
    const Serializer::Group group(serializer, "Transformation");
    SerializeTransform(serializer, transform, "Translation", "Rotation", "Scale");
}

std::optional<float> EditableBox::HitTest(const Ray& ray) const {
    OrientedBox box;
    box.center = transform.GetTranslation();
    box.halfExtents = size.Scaled(transform.GetScale()) * 0.5f;

    const std::optional<Vector3> contact = IntersectRayOrientedBox(ray, box);
    if (!contact) return std::nullopt;
    return (*contact - ray.origin).Length();
}

void EditableBox::DrawHighlighted(bool /*selected*/) {
    const RenderState::ZEnable overEverything(false);
    DrawLabel();
}

void EditableBox::DrawLabel() const {
    const ScopedWorld unplaced(Matrix4x4{});
    const Vector3& center = transform.GetTranslation();
    if (!owner || RenderEngine::Instance().GetWorldViewProjection().TransformPoint(center).z <= 0) return;

    const String& label = owner->GetName();
    Vector2 corner = ProjectToScreenCurrent(center);
    corner.x -= static_cast<float>(label.size()) * kGlyphWidth / 2;

    const OrthogonalCamera pixels;
    const ScopedCamera inPixels(pixels);
    DrawDebugText(label, corner.x + 1, corner.y + 1, Color32::kBlack);
    DrawDebugText(label, corner.x, corner.y, Color32::kWhite);
}

}  // namespace tavrolo
