#include "playthrough/front_end.h"

#include "game/frontend/popups/save_state.h"
#include "game/menu/menu_manager.h"

namespace tavrolo {
namespace {

void ExpectWithinReach(Menu& menu, const MenuItem& item, Vector2 (*pointOn)(const MenuItem&, float)) {
    for (int i = 0; i < item.GetChildCount(); ++i) ExpectWithinReach(menu, *item.GetChild(i), pointOn);
    if (!item.IsFocusable() || !item.IsVisible() || dynamic_cast<const RingMenu*>(&item)) return;

    const Vector2 center = pointOn(item, 0.5f);
    EXPECT_TRUE(FRect(0, 0, 100, 100).ToPixels().Contains(center)) << item.GetName();
    EXPECT_EQ(menu.HitTest(center), &item) << item.GetName();
}

}  // namespace

void FrontEnd::LaunchToMainMenu(const EngineOptions& options) {
    Launch({"name=MainMenuState"}, options);
    ASSERT_TRUE(Reach(ScreenId::MainMenu));
    Game().Tap(Key::Return);
    Game().Step(2);
    ASSERT_EQ(TopMenu().GetName(), "MainMenu");
}

Menu& FrontEnd::TopMenu() {
    return *MenuManager::Instance().GetTopVisibleMenu();
}

bool FrontEnd::Reach(ScreenId screen) {
    const auto arrived = [&] {
        return Top<MainMenuState>() && !Application().IsChangingState() && !SaveState::IsUp() &&
               Host().GetCurrentScreen() == screen && !Host().IsChangingScreen();
    };
    Game().Step();
    if (!Game().RunUntil(arrived, 10)) return false;
    Game().RunFor(1.5f);
    return arrived();
}

Vector2 FrontEnd::PointOn(const MenuItem& item, float across) {
    const Vector2& size = item.GetPixelSize();
    const Vector3 point = Vector3(size.x * across, size.y / 2, 1) * item.GetWorldTransform();
    return {point.x, point.y};
}

FloatRect FrontEnd::PixelBox(const MenuItem& item) {
    const Vector3 topLeft = Vector3(0, 0, 1) * item.GetWorldTransform();
    const Vector3 bottomRight = Vector3(item.GetPixelSize().x, item.GetPixelSize().y, 1) * item.GetWorldTransform();
    return FloatRect::FromEdges(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void FrontEnd::PointAt(const MenuItem& item) {
    const Vector2 point = PointOn(item);
    platform::Input().MoveMouseTo(point.x, point.y);
    Game().Step(3);
}

void FrontEnd::ClickOn(const MenuItem& item, float across) {
    const Vector2 point = PointOn(item, across);
    Game().Click(point.x, point.y);
}

void FrontEnd::ClickOn(std::string_view itemName) {
    const MenuItem* item = TopMenu().FindItem(itemName);
    ASSERT_TRUE(item && item->IsVisible()) << itemName;
    ClickOn(*item);
}

void FrontEnd::PointAtEntry(std::string_view action) {
    RingMenu& ring = Ring();
    for (int turn = 0; turn < ring.GetEntryCount(); ++turn) {
        for (int slot = 0; slot < RingMenu::kSlotCount; ++slot) {
            const MenuItem& caption = ring.GetCaption(slot);
            if (caption.IsVisible() && ring.GetEntry(ring.GetEntryInSlot(slot)).action.StartsWith(action)) {
                return PointAt(caption);
            }
        }
        ClickOn(ring.GetArrow(0));
        Game().RunFor(1);
    }
    FAIL() << "The ring has no entry " << action;
}

void FrontEnd::Choose(std::string_view action) {
    PointAtEntry(action);
    Game().Tap(Key::Return);
}

void FrontEnd::ExpectAllWithinReach() {
    ExpectWithinReach(TopMenu(), *TopMenu().GetRoot(), PointOn);
}

}  // namespace tavrolo
