#include "game/menu/items/ring_menu.h"

#include "engine/data/object/serializer.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/menu/effects/menu_scale_up_effect.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"

namespace tavrolo {
namespace {

constexpr unsigned kStandsApart = MenuItem::kNewBlock | MenuItem::kIgnoreChildren;
constexpr unsigned kSnapping = TextDisplay::kSnapX | TextDisplay::kSnapY;
constexpr Vector2 kCaptionSize{300, 50};
/// Where a caption's text starts scrolling from.
constexpr float kCaptionOffset = 100;
constexpr float kSlotOpacities[RingMenu::kSlotCount] = {0.5f, 0.9f, 1.0f, 0.9f, 0.5f};
constexpr UVector2 kArrowPositions[] = {VPoint(-65, 130), VPoint(20, -142)};
/// How much of a turn eases away in a second.
constexpr float kEasingRate = 5;
/// How far the pointer may stray from the highlighted caption.
constexpr UScalar kHighlightMargin = Vx(50);

/// A marker or an arrow: something to point at, which grows in when it is shown.
MenuImage* AddHandle(MenuItem& ring, String name, const char* picture, const UVector2& size, float delay) {
    auto* image = ring.AddChild<MenuImage>(std::move(name));
    image->SetTexture(picture);
    image->Place({VPoint(0, 0), size}, Align::Center);
    image->SetLayoutFlags(kStandsApart);
    image->SetFocusable();
    image->dropsFocusOffCursor = true;
    image->AddEffect<MenuScaleUpEffect>(MenuEvent::Shown)->delay = delay;
    return image;
}

}  // namespace

RingMenu::RingMenu() {
    Place(VRect(628, 295, 0, 0), Align::Center);
    SetLayoutFlags(kStandsApart);
    SetFocusable();
    clickSound = UiSound::None;

    auto* circle = AddChild<MenuImage>("colorCircle");
    circle->SetTexture("[CP]\\Menu\\Textures\\orange_ring.TGA");
    circle->Place(VRect(0, -9.5f, 280, 280), Align::Center, Align::Center);
    circle->SetColor(kMenuHighlightColor);
    circle->SetVisible(false);

    for (int slot = 0; slot < kSlotCount; ++slot) AddMarker(slot);
    for (int slot = 0; slot < kSlotCount; ++slot) AddHolder(slot);
    AddArrow(0);
    AddArrow(1);
}

void RingMenu::AddMarker(int slot) {
    AddHandle(*this, String::CreateFormatted("Marker%d", slot), "[CP]\\Menu\\Textures\\pointer.tga", VPoint(45, 45),
              slot * 0.1f);
}

void RingMenu::AddHolder(int slot) {
    const URect area({{}, kCaptionSize}, Unit::VirtualX);
    MenuItem* holder = AddChild();
    holder->SetArea(area);
    holder->SetLayoutFlags(kStandsApart);
    holder->dropsFocusOffCursor = true;

    auto* caption = holder->AddChild<MenuScrollText>(String::CreateFormatted("tavrolo/RingMenu/menuItem_%i", slot));
    caption->Place(area, Align::Right, Align::Right);
    caption->SetFocusable();
    caption->dropsFocusOffCursor = true;
    caption->SetEventAction(MenuEvent::FocusGained, "tavrolo/RingMenu/OnEvent/mouseEnter");
    caption->SetEventAction(MenuEvent::SelectionChanged, "tavrolo/RingMenu/OnEvent/selectedByController");
    caption->SetScrollMode(MenuScrollText::DrawMode::Clipped, MenuScrollText::Orientation::Horizontal,
                           MenuScrollText::Direction::Rightwards, HorizontalAlign::Right, VerticalAlign::Center);
    caption->SetStyle(kMenuFont, ColorF::kWhite, VPoint(1, 1));
    caption->SetClipRect(PRect(-50, 0, 400, 100));
    caption->SetScrollType(MenuScrollText::ScrollType::Stop);
    caption->SetScrollSpeed(400);
    caption->SetRowStartOffset(kCaptionSize.x);
    caption->AddRow("");
}

void RingMenu::AddArrow(int arrow) {
    MenuImage* image = AddHandle(*this, String::CreateFormatted("arrow_%i", arrow),
                                 "[CP]\\Menu\\Textures\\ringarrow_down.TGA", VPoint(80, 40), arrow * 0.1f + 0.6f);
    image->AddEffect<MenuColorEffect>(MenuEvent::Focused);
    image->SetPosition(kArrowPositions[arrow]);
    image->SetAngle(arrow == 0 ? -18 : -20);
    if (arrow == 1) image->SetTextureRect({0, 1, 1, -1});
}

int RingMenu::AddEntry(int textId, String action) {
    entries.push_back({.textId = textId, .action = std::move(action)});
    EntriesChanged();
    return GetEntryCount() - 1;
}

int RingMenu::AddEntry(String text, String action) {
    const int entry = AddEntry(kNone, std::move(action));
    entries[entry].text = std::move(text);
    return entry;
}

void RingMenu::SetEntry(int entry, int textId, String action) {
    entries[entry] = {.textId = textId, .action = std::move(action)};
    EntriesChanged();
}

void RingMenu::SetEntry(int entry, String text, String action) {
    SetEntry(entry, kNone, std::move(action));
    entries[entry].text = std::move(text);
}

void RingMenu::AddEntryEventAction(int entry, MenuEvent event, String action) {
    entries[entry].eventActions.emplace_back(event, std::move(action));
    EntriesChanged();
}

void RingMenu::RemoveEntry(int entry) {
    entries.erase(entries.begin() + entry);
    EntriesChanged();
}

void RingMenu::ClearEntries() {
    entries.clear();
    highlightedSlot = kNone;
    EntriesChanged();
}

int RingMenu::GetEntryInSlot(int slot) const {
    const int count = GetEntryCount();
    return ((currentEntry - kCurrentSlot + slot) % count + count) % count;
}

MenuScrollText* RingMenu::GetHighlightedItem() const {
    return highlightedSlot == kNone ? nullptr : &GetCaption(highlightedSlot);
}

void RingMenu::PressCurrent() {
    Press(kCurrentSlot);
}

void RingMenu::Press(int slot) {
    GetHolder(slot).FireEvent(MenuEvent::Activated);
    GetCaption(slot).FireEvent(MenuEvent::Activated);
}

void RingMenu::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    serializer.Field("Radius", radius);
    serializer.Field("Angular Distance", angularDistance);
    serializer.Field("X Text Offset", textOffsetX);
    serializer.Field("Y Spread Offset", textSpread);
    serializer.Field("Selected Colour", selectedColor);
    serializer.Field("Radial Offset", radialOffset);
    serializer.Field("Current Item Angle offset", currentItemAngle);
    SerializePiece(serializer, "Arrow_0", GetArrow(0));
    SerializePiece(serializer, "Arrow_1", GetArrow(1));
    SerializePiece(serializer, "circle Image", GetCircle());

    GetCircle().SetVisible(false);
    for (const int arrow : {0, 1}) GetArrow(arrow).SetPosition(kArrowPositions[arrow]);
    EntriesChanged();
}

void RingMenu::ResetEffects() {
    MenuItem::ResetEffects();
    highlightedSlot = kNone;
}

bool RingMenu::HandleInput(float /*dt*/) {
    activatingController = kNone;
    if (!IsVisible()) return false;

    const Vector2 pointer = GetCursorPosition();
    FollowPointer(pointer);
    if (!IsActionOn(GameAction::kMenuRelease)) return false;

    if (highlightedSlot != kNone) {
        MenuManager::Instance().PlayUiSound(GetHolder(highlightedSlot).clickSound);
        Press(highlightedSlot);
        Suppress(MenuEvent::Activated);
        return true;
    }

    if (!IsActionOn(RawInput::EventDown(MouseButton::Left))) return false;
    const int direction = GetArrow(0).HitTest(pointer) ? 1 : GetArrow(1).HitTest(pointer) ? -1 : 0;
    if (direction != 0) Turn(direction);
    return direction != 0;
}

void RingMenu::FollowPointer(const Vector2& pointer) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (GetCaption(slot).IsVisible() && (GetHolder(slot).HitTest(pointer) || GetMarker(slot).HitTest(pointer))) {
            highlightedSlot = slot;
            pointerOverEntry = true;
            return;
        }
    }
    pointerOverEntry = KeepsHighlight(pointer);
    if (!pointerOverEntry) highlightedSlot = kNone;
}

bool RingMenu::KeepsHighlight(const Vector2& pointer) {
    const Menu* menu = GetMenu();
    const MenuItem* focus = menu ? menu->GetFocusedItem() : nullptr;
    if (focus && focus != this && !focus->IsDescendantOf(this)) return false;

    const MenuItem* caption = GetHighlightedItem();
    return caption && caption->IsVisible() && caption->HitTest(pointer, kHighlightMargin.ToPixels());
}

void RingMenu::Turn(int direction) {
    if (!entries.empty()) currentEntry = GetEntryInSlot(kCurrentSlot + direction);
    rotation = direction * angularDistance;
    GetCaption(kCurrentSlot).FireEvent(MenuEvent::SelectionChanged);
    Suppress(MenuEvent::SelectionChanged);
}

void RingMenu::Suppress(MenuEvent event) {
    if (Menu* menu = GetMenu()) menu->SuppressEvent(event);
}

void RingMenu::Update(float dt) {
    rotation -= rotation * std::min(dt * kEasingRate, 1.0f);
    if (entries.empty()) return;

    const int usedCount = std::min(GetEntryCount(), kSlotCount);
    const int firstUsed = usedCount == kSlotCount ? 0 : (kSlotCount - usedCount) / 2 + 1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool used = slot >= firstUsed && slot < firstUsed + usedCount;
        // Shown anew every time: that is what makes a marker grow in again after its effect has been reset.
        for (const bool visible : {false, used}) {
            GetCaption(slot).SetVisible(visible);
            GetMarker(slot).SetVisible(visible);
        }
        if (!used) continue;
        PlaceSlot(slot);
        FillSlot(slot);
    }
}

void RingMenu::PlaceSlot(int slot) {
    // Anticlockwise from straight up.
    const float degrees = angularDistance * slot + 90 - currentItemAngle + rotation;
    const Vector2 outwards(-std::sin(DegreesToRadians(degrees)), -std::cos(DegreesToRadians(degrees)));
    const UVector2 point = UVector2(outwards * radius, Unit::VirtualX) + GetSize() * 0.5f;

    // The picture points up and to the left.
    MenuImage& marker = GetMarker(slot);
    marker.SetPosition(point);
    marker.SetAngle(degrees - 45);
    marker.SetColor(ColorF::kWhite.WithAlpha(kSlotOpacities[slot]));

    MenuItem& holder = GetHolder(slot);
    const UVector2 shift =
        VPoint(textOffsetX + outwards.x * radialOffset / 2, (slot - 2) / 2.5f * textSpread + outwards.y * radialOffset);
    holder.SetPosition(point + shift - UVector2(holder.GetSize().x, holder.GetSize().y * 0.5f));
}

void RingMenu::FillSlot(int slot) {
    const int shownEntry = GetEntryInSlot(slot);
    const Entry& entry = entries[shownEntry];
    Shown wanted{shownEntry, slot == highlightedSlot,
                 entry.textId >= 0 ? TextManager::Instance().GetText(entry.textId) : entry.text};
    if (shown[slot] == wanted) return;

    MenuScrollText& caption = GetCaption(slot);
    caption.SetTextColor(wanted.highlighted ? selectedColor.WithAlpha(1)
                                            : ColorF::kWhite.WithAlpha(kSlotOpacities[slot]));
    caption.SetOutline(wanted.highlighted);
    caption.SetRowText(0, wanted.text, kCaptionOffset);
    shown[slot] = std::move(wanted);

    GetMarker(slot).SetEventAction(MenuEvent::Activated, entry.action);
    caption.SetEventAction(MenuEvent::Activated, entry.action);
    for (const auto& [event, action] : entry.eventActions) caption.SetEventAction(event, action);
}

// The captions glide, which snapping to whole pixels would make jerky.
void RingMenu::Draw(MenuRenderer& /*renderer*/) {
    TextDisplay::Instance().ClearFlags(kSnapping);
}

void RingMenu::DrawAfterChildren(MenuRenderer& /*renderer*/) {
    TextDisplay::Instance().SetFlags(kSnapping);
}

MenuItem* RingMenu::GetNavigationTarget(NavigationDirection direction) {
    const bool turns = direction == NavigationDirection::Up || direction == NavigationDirection::Down;
    return turns ? this : MenuItem::GetNavigationTarget(direction);
}

}  // namespace tavrolo
