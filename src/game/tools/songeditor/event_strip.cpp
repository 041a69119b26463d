#include "game/tools/songeditor/event_strip.h"

#include <cmath>

#include "engine/frame/mouse_cursor.h"
#include "engine/render/immediate_draw.h"
#include "game/services/song/song_event.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/editor_look.h"
#include "game/tools/songeditor/event_time_track.h"

namespace tavrolo {
namespace {

using namespace editor_look;

constexpr float kTopMargin = 10;
constexpr float kHeight = 25;
/// A strip's height and the gap below it.
constexpr float kLanePitch = 33;
/// The width of the grips at either end, and the least width that can be hit.
constexpr float kEdge = 8;
constexpr float kThinnest = 5;

/// Cuts `rect` to `area`; what lies wholly outside keeps no width or height.
FloatRect ClipTo(FloatRect rect, const FloatRect& area) {
    if (rect.x < area.x) {
        rect.width -= area.x - rect.x;
        rect.x = area.x;
    }
    if (rect.y < area.y) {
        rect.height -= area.y - rect.y;
        rect.y = area.y;
    }
    if (rect.Right() > area.Right()) rect.width = area.Right() - rect.x;
    if (rect.Bottom() > area.Bottom()) rect.height = area.Bottom() - rect.y;
    rect.width = std::max(rect.width, 0.0f);
    rect.height = std::max(rect.height, 0.0f);
    return rect;
}

}  // namespace

void EventStrip::Update() {
    const FloatRect& area = track.GetArea();
    FloatRect placed{track.TimeToX(event.time), area.y + kTopMargin, track.DurationToWidth(event.duration), kHeight};
    if (placed.width < 0) {
        placed.x += placed.width;
        placed.width = -placed.width;
    }
    rect = ClipTo(placed, area);
    rect.y += kLanePitch * static_cast<float>(event.track);
}

bool EventStrip::HandleMouse() {
    const Vector2 mouse = editor_input::MousePosition();
    FloatRect hit = rect;
    if (hit.width <= kThinnest) hit = {rect.x - kThinnest / 2, rect.y, kThinnest, rect.height};

    zone = Zone::None;
    if (!hit.Contains(mouse)) return false;
    if (hit.width <= kThinnest) {
        zone = Zone::Body;
    } else if (mouse.x < hit.x + kEdge) {
        zone = Zone::LeftEdge;
    } else if (mouse.x > hit.Right() - kEdge) {
        zone = Zone::RightEdge;
    } else {
        zone = Zone::Body;
    }
    if (zone != Zone::Body) MouseCursor::Instance().SetCursor("leftright");

    if (!editor_input::WentDown(MouseButton::Left)) return false;
    using enum EventTimeTrack::DragMode;
    track.SetDragMode(mouse.x < rect.x + kEdge ? LeftEdge : mouse.x > rect.Right() - kEdge ? RightEdge : Move);
    return true;
}

void EventStrip::Render() const {
    const FloatRect inner = Grown(rect, -1);
    switch (zone) {
    case Zone::Body: Fill(inner, kStepHover); break;
    case Zone::LeftEdge:
    case Zone::RightEdge: {
        const Color32 grip = Color32::kWhite;
        const bool left = zone == Zone::LeftEdge;
        // Top left, top right, bottom right, bottom left.
        ImmediateDrawColoredQuad(RectToQuadCorners(inner), {left ? grip : kStepHover, left ? kStepHover : grip,
                                                            left ? kStepHover : grip, left ? grip : kStepHover});
        break;
    }
    case Zone::None: Fill(inner, event.highlighted ? kMarked : kStep); break;
    }
    Outline(inner, Color32::kBlack);
    if (rect.x > track.GetArea().x + 5) event.DebugDraw(rect);
}

void EventStrip::DrawSelection() const {
    Fill(Grown(rect, 1), kChosen);
    Outline(Grown(rect, 1), Color32::kBlack);
    Outline(Grown(rect, 2), Color32::kWhite);
}

void EventStrip::MoveTime(float delta) const {
    event.time += delta;
}

void EventStrip::ResizeDuration(float delta) const {
    event.duration += delta;
}

void EventStrip::NormalizeSpan() const {
    if (event.duration >= 0) return;
    event.duration = -event.duration;
    event.time -= event.duration;
}

}  // namespace tavrolo
