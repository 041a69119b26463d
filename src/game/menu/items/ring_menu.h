#pragma once

#include <utility>

#include "game/menu/items/menu_image.h"
#include "game/menu/items/menu_scroll_text.h"

namespace tavrolo {

/// A list on an arc of five slots, each with a marker and a caption. Two arrows turn the entries through the slots,
/// and a press runs the action of the entry under the pointer. Indices of entries must be valid.
class RingMenu : public MenuItem {
public:
    static constexpr int kSlotCount = 5;
    /// Where the current entry shows.
    static constexpr int kCurrentSlot = 3;
    static constexpr int kNone = -1;

    struct Entry {
        /// `kNone` for an entry that has its own text.
        int textId = kNone;
        String action;
        String text;
        /// Further actions of the entry's caption.
        std::vector<std::pair<MenuEvent, String>> eventActions;
    };

    RingMenu();

    /// Both return the new entry's index.
    int AddEntry(int textId, String action);
    int AddEntry(String text, String action);
    void SetEntry(int entry, int textId, String action);
    void SetEntry(int entry, String text, String action);
    void AddEntryEventAction(int entry, MenuEvent event, String action);
    void RemoveEntry(int entry);
    void ClearEntries();
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    const Entry& GetEntry(int entry) const { return entries[entry]; }

    /// The entry that the slot shows, or would if it were used. The ring must have entries.
    int GetEntryInSlot(int slot) const;
    /// Chooses the current entry without the pointer.
    void PressCurrent();

    int GetHighlightedSlot() const { return highlightedSlot; }
    void SetHighlightedSlot(int slot) { highlightedSlot = slot; }
    /// The caption of the highlighted slot, or null.
    MenuScrollText* GetHighlightedItem() const;

    MenuImage& GetCircle() const { return *GetChild<MenuImage>(0); }
    MenuImage& GetMarker(int slot) const { return *GetChild<MenuImage>(1 + slot); }
    MenuItem& GetHolder(int slot) const { return *GetChild(1 + kSlotCount + slot); }
    MenuScrollText& GetCaption(int slot) const { return *GetHolder(slot).GetChild<MenuScrollText>(0); }
    /// Arrow 0 turns forwards and arrow 1 backwards.
    MenuImage& GetArrow(int arrow) const { return *GetChild<MenuImage>(1 + 2 * kSlotCount + arrow); }

    void Serialize(Serializer& serializer) override;
    void ResetEffects() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;
    void DrawAfterChildren(MenuRenderer& renderer) override;
    MenuItem* GetNavigationTarget(NavigationDirection direction) override;

    /// The controller that made a choice. Every input step sets it back to `kNone`, which means any.
    int activatingController = kNone;
    int secondController = kNone;

private:
    /// What a caption was last made from. The text is looked up again in every update, so that a caption follows a
    /// change of language at once.
    struct Shown {
        int entry = kNone;
        bool highlighted = false;
        String text;

        bool operator==(const Shown&) const = default;
    };

    void AddMarker(int slot);
    void AddHolder(int slot);
    void AddArrow(int arrow);
    void EntriesChanged() { shown = {}; }
    void PlaceSlot(int slot);
    void FillSlot(int slot);
    void FollowPointer(const Vector2& pointer);
    bool KeepsHighlight(const Vector2& pointer);
    void Press(int slot);
    void Turn(int direction);
    void Suppress(MenuEvent event);

    std::vector<Entry> entries;
    std::array<Shown, kSlotCount> shown;
    int currentEntry = 0;
    int highlightedSlot = kNone;
    bool pointerOverEntry = false;

    // Angles are in degrees, lengths in units of the reference screen.
    float rotation = 0;  ///< What is left of the last turn.
    float radius = 142;
    float angularDistance = 20;
    float currentItemAngle = 65;
    float radialOffset = 60;
    float textOffsetX = 0;
    float textSpread = 0;
    ColorF selectedColor = kMenuHighlightColor;
};

}  // namespace tavrolo
