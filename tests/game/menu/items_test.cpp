#include "game/menu/items/menu_slider.h"
#include "game/menu/items/menu_switch_image_item.h"
#include "game/menu/items/menu_text_entry.h"
#include "game/menu/items/ring_menu.h"
#include "game/menu/menu_fixture.h"
#include "game/menu/text_entry.h"

namespace tavrolo {
namespace {

TEST_F(MenuTest, SliderSnapsWithinItsRange) {
    Start();
    auto* slider = menu->Add<MenuSlider>();
    slider->SetArea(PRect(100, 0, 100, 20));
    slider->SetInteractive(true);
    slider->SetEventAction(MenuEvent::ValueChanged, "test/changed");
    Step();
    const struct {
        float step, x, value;
        size_t events;
    } cases[] = {{0.1f, 134, 0.3f, 1}, {0.1f, 136, 0.4f, 1}, {0, 145, 0.45f, 0}, {0, 149, 0.49f, 1}, {0.6f, 199, 1, 1}};
    for (const auto& [step, x, value, events] : cases) {
        slider->SetStep(step);
        Driver().Click(x, 10);
        EXPECT_NEAR(slider->GetValue(), value, 1e-5) << x;
        EXPECT_EQ(TakeMessages().size(), events) << x;
    }
    slider->SetMaximum(0);
    slider->SetValue(0);
    EXPECT_EQ(slider->GetOverlay().GetSize().x.value, 0);
}

TEST_F(MenuTest, SelectorStepsRoundUnlessLocked) {
    using Piece = MenuSwitchImageItem::Piece;
    Start();
    auto* selector = menu->Add<MenuSwitchImageItem>();
    selector->SetArea(PRect(0, 0, 300, 50));
    selector->SetFocusable();
    selector->SetEventAction(MenuEvent::ValueChanged, "test/changed");
    selector->GetImage(Piece::Left).SetArea(PRect(0, 0, 50, 50));
    selector->GetImage(Piece::Right).SetArea(PRect(250, 0, 50, 50));
    for (const char* name : {"a", "b", "c"}) selector->AddOption(name, MakeRef<Texture>(1, 1));
    Step();

    Click(selector->GetImage(Piece::Left));
    EXPECT_EQ(selector->GetImage(Piece::Icon).GetTextureName(), "c");
    Click(selector->GetImage(Piece::Right));
    Click(*selector);
    selector->SetLocked(true);
    Click(selector->GetImage(Piece::Right));
    EXPECT_EQ(selector->GetOptionIndex(), 0);
    EXPECT_EQ(TakeMessages().size(), 2u);
}

TEST_F(MenuTest, NameEntryStepsOnClicksAndRepeatsWhileHeld) {
    Start();
    auto* entry = menu->Add<MenuTextEntry>();
    entry->SetPosition(PPoint(300, 200));
    entry->SetLayoutFlags(MenuItem::kIgnoreChildren);
    entry->SetText("a?z");
    onMessage = [&](MessageId id, const Variant& data) { entry->OnMessage(id, data); };
    Step();

    Driver().Click(200, 250);
    PointAt({250, 150});
    platform::Input().SetMouseButton(MouseButton::Left, true);
    Driver().RunFor(0.75f);
    platform::Input().SetMouseButton(MouseButton::Left, false);
    PointAt({5, 5});
    menu->ClearFocus();
    Driver().Tap(Key::Return);
    Driver().Tap(Key::Escape);
    EXPECT_EQ(TakeMessages(), Messages({"textentry/success:9CZ ", "textentry/cancel"}));
}

TEST_F(MenuTest, BareTextEntryIsWorkedWithKeys) {
    Start();
    TextEntry entry;
    Application().onUpdate = [&](float) { entry.HandleInput(); };
    Driver().Tap(Key::Return);
    entry.Activate("9b");
    for (const Key key : {Key::Left, Key::Up, Key::Right, Key::Right, Key::Down, Key::Return}) Driver().Tap(key);
    EXPECT_EQ(TakeMessages(), Messages({"textentry/success: B9 "}));
}

TEST_F(MenuTest, RingTurnsAndRunsEachActionOnce) {
    Start();
    auto* ring = menu->Add<RingMenu>();
    for (const String name : {"a", "b", "c"}) ring->AddEntry(name, "test/" + name);
    Driver().RunFor(1.5f);
    EXPECT_FALSE(ring->GetCaption(1).IsVisible());

    Click(ring->GetCaption(2));
    Click(ring->GetMarker(4));
    Click(ring->GetArrow(1));
    ring->PressCurrent();
    Click(ring->GetArrow(0));
    ring->PressCurrent();
    Driver().Click(1000, 20);
    EXPECT_EQ(TakeMessages(), Messages({"test/c", "test/b", "test/c", "test/a"}));

    // A clone works its own children.
    const std::unique_ptr<MenuItem> clone = MenuItemFactory::Instance().Clone(*ring);
    MenuManager::Instance().Clear();
    static_cast<RingMenu&>(*clone).PressCurrent();
    EXPECT_EQ(TakeMessages(), Messages({"test/a"}));
}

TEST_F(MenuTest, ScrollingRowsEnterInTurnAndLeave) {
    using enum MenuScrollText::Direction;
    Start();
    auto* roll = menu->Add<MenuScrollText>();
    roll->SetArea(VRect(0, 0, 200, 100));
    roll->SetScrollMode(MenuScrollText::DrawMode::Clipped, MenuScrollText::Orientation::Vertical, Upwards,
                        HorizontalAlign::Center, VerticalAlign::Top);
    roll->SetScrollSpeed(100);
    Step();
    DrawMenus();
    roll->AddRow("one");
    roll->AddRow("two");
    const auto active = [&] { return std::pair(roll->GetRows()[0].active, roll->GetRows()[1].active); };
    EXPECT_EQ(active(), std::pair(true, false));
    Driver().RunFor(1);
    EXPECT_EQ(active(), std::pair(true, true));
    Driver().RunFor(2);
    EXPECT_EQ(active(), std::pair(false, false));
}

}  // namespace
}  // namespace tavrolo
