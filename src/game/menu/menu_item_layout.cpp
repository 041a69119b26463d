// Where an item is, and the passes that a menu makes over its tree in every frame.

#include "game/menu/menu_item.h"
#include "game/menu/menu_renderer.h"

namespace tavrolo {

void MenuItem::Place(const URect& newArea, Align newAlign, Align newAnchor) {
    layout.align = newAlign;
    layout.anchor = newAnchor;
    SetArea(newArea);
}

void MenuItem::SetLayoutFlags(unsigned bits, bool on) {
    SetLayoutField(layout.flags, on ? layout.flags | bits : layout.flags & ~bits);
}

void MenuItem::InvalidateLayout() {
    for (MenuItem* item = this; item; item = item->parent) item->flags |= kLayoutDirty;
}

bool MenuItem::HitTest(const Vector2& pixel, float margin) const {
    if (IsDegenerate2D(layout.world)) return false;
    const FloatRect target(-margin, -margin, layout.pixelSize.x + 2 * margin, layout.pixelSize.y + 2 * margin);
    return target.Contains(InverseTransformPoint2D(layout.world, pixel));
}

FloatRect MenuItem::LayOutTree(const Vector2& parentSize) {
    const UnitFrame frame(GetSize());
    layout.pixelSize = frame.GetSize();

    FloatRect bounds({}, layout.pixelSize);
    for (const auto& child : children) {
        const FloatRect childBounds = child->LayOutTree(layout.pixelSize);
        const bool apart = (layout.flags & kIgnoreChildren) || (child->layout.flags & (kAbsolutePosition | kNewBlock));
        if (!apart) bounds.Merge(childBounds);
    }

    const Matrix3x3 shape = MakeScaleMatrix2D(layout.scale) * MakeRotationMatrix2D(DegreesToRadians(layout.angle));
    bounds = TransformBounds2D(shape, bounds);
    const Vector2 pivot = bounds.Position() + bounds.Size().Scaled(AlignFractions(layout.align));
    const Vector2 offset = parentSize.Scaled(AlignFractions(layout.anchor)) + GetPosition().ToPixels() - pivot;

    Matrix3x3 animation;
    for (const auto& effect : effects) effect->GetTransform(animation);
    layout.local = MakeTranslationMatrix2D(-pivot) * animation * MakeTranslationMatrix2D(pivot) * shape *
                   MakeTranslationMatrix2D(offset);

    SetFlags(kLayoutDirty, false);
    return {bounds.Position() + offset, bounds.Size()};
}

void MenuItem::UpdateWorldTransforms(const Matrix3x3& parentWorld) {
    layout.world = layout.flags & kAbsolutePosition ? layout.local : layout.local * parentWorld;
    for (const auto& child : children) child->UpdateWorldTransforms(layout.world);
}

void MenuItem::UpdateEffectsOfTree(float dt) {
    const UnitFrame frame(GetSize());
    for (const auto& effect : effects) effect->Update(dt);
    for (const auto& child : children) child->UpdateEffectsOfTree(dt);
}

void MenuItem::UpdateTree(float dt) {
    const UnitFrame frame(GetSize());
    Update(dt);
    for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateTree(dt);
}

void MenuItem::DrawTree(MenuRenderer& renderer) {
    if (!HasFlag(kVisible)) return;

    const UnitFrame frame(GetSize());
    const MenuRenderer::State before = renderer.SaveState();
    renderer.PushTransform(layout.local, layout.flags & kAbsolutePosition);

    for (const auto& effect : effects) effect->PreDraw(renderer);
    Draw(renderer);
    for (const auto& child : children) child->DrawTree(renderer);
    DrawAfterChildren(renderer);
    for (const auto& effect : effects) effect->PostDraw(renderer);

    renderer.RestoreState(before);
}

}  // namespace tavrolo
