#include "game/menu/items/menu_button.h"
#include "game/menu/menu_fixture.h"

namespace tavrolo {
namespace {

MenuButton* AddButton(Menu& menu, const String& name, float x) {
    auto* button = menu.Add<MenuButton>(name);
    button->SetArea(PRect(x, 100, 50, 50));
    button->SetEventAction(MenuEvent::Activated, "test/" + name);
    return button;
}

TEST_F(MenuTest, ActionStringsSurviveBeingRewrittenWhileTheyRun) {
    Start();
    MenuItem* item = menu->Add();
    item->SetEventAction(MenuEvent::Activated, ";test/a x y;;test/b ;");
    onMessage = [&](MessageId, const Variant&) { item->SetEventAction(MenuEvent::Activated, std::string(99, 'z')); };
    item->FireEvent(MenuEvent::Activated);
    EXPECT_EQ(TakeMessages(), Messages({"test/a:x y", "test/b"}));
}

TEST_F(MenuTest, DefaultNamesAreHandedOutAgainAfterARename) {
    Start();
    MenuItem* first = menu->CreateItem("MenuText");
    EXPECT_EQ(menu->Add()->GetName(), "Test_2");
    first->SetName("Title");
    EXPECT_EQ(menu->Add()->GetName(), "Test_1");
    EXPECT_EQ(menu->Find<MenuText>("Title"), first);
}

TEST_F(MenuTest, FocusFollowsThePointerAndStaysForReturn) {
    Start();
    MenuButton* a = AddButton(*menu, "a", 100);
    MenuButton* b = AddButton(*menu, "b", 200);
    menu->Load();
    Step();
    Driver().Tap(Key::Return);
    Click(*b);
    EXPECT_EQ(b->GetState(), ButtonState::Focused);
    PointAt({5, 5});
    Driver().Tap(Key::Return);
    EXPECT_EQ(TakeMessages(), Messages({"test/a", "test/b", "test/b"}));

    b->SetFocusable(false);
    Driver().Tap(Key::Return);
    EXPECT_EQ(b->GetState(), ButtonState::Disabled);
    b->SetFocusable();
    b->SetVisible(false);
    Driver().Tap(Key::Return);
    EXPECT_NE(b->GetState(), ButtonState::Disabled);
    EXPECT_EQ(TakeMessages(), Messages());

    a->dropsFocusOffCursor = true;
    PointAt(CenterOf(*a));
    PointAt({5, 5});
    EXPECT_EQ(menu->GetFocusedItem(), nullptr);
}

TEST_F(MenuTest, AnActionMayReplaceItsMenuByOneOfTheSameName) {
    Start();
    MenuManager& manager = MenuManager::Instance();
    MenuButton* button = AddButton(*menu, "again", 100);
    onMessage = [&](MessageId, const Variant&) {
        manager.ReleaseMenuByName("Test");
        menu = manager.CreateMenu("Test", true);
        menu->Add("Kept");
    };
    Step();
    Click(*button);
    EXPECT_EQ(manager.CountVisibleMenus(), 1);
    EXPECT_EQ(manager.GetTopVisibleMenu(), menu);
    EXPECT_NE(menu->GetCast().FindMember("Kept"), nullptr);
}

TEST_F(MenuTest, AMenuOnItsWayOutIsNeitherFoundNorReleasedAgain) {
    Start();
    MenuManager& manager = MenuManager::Instance();
    manager.ReleaseMenuByName("Test");
    Menu* successor = manager.CreateMenu("Test", true);
    EXPECT_EQ(manager.FindMenu("Test"), successor);
    Step();
    EXPECT_EQ(manager.FindMenu("Test"), successor);
    EXPECT_EQ(manager.CountVisibleMenus(), 1);

    manager.CreateMenu("Test", true);
    manager.ReleaseMenuByName("Test");
    manager.ReleaseMenuByName("Test");
    Step();
    EXPECT_EQ(manager.FindMenu("Test"), nullptr);
    EXPECT_EQ(manager.CountVisibleMenus(), 0);
}

TEST_F(MenuTest, OnlyAnItemWithAParentCanBeTakenOver) {
    Start();
    MenuItem* a = menu->Add("a");
    MenuItem* b = menu->Add("b");
    EXPECT_TRUE(a->AddChild(*b));
    EXPECT_EQ(b->GetParent(), a);

    MenuItem loose;
    EXPECT_FALSE(a->AddChild(loose));
    EXPECT_EQ(loose.GetParent(), nullptr);
    EXPECT_EQ(a->GetChildCount(), 1);
}

TEST_F(MenuTest, OnlyAVisibleModalMenuStopsUpdatesBelowIt) {
    struct Counter : MenuItem {
        void Update(float) override { ++updates; }
        int updates = 0;
    };
    Start();
    const Counter* counter = menu->Add<Counter>();
    Menu* cover = MenuManager::Instance().CreateMenu("Cover", true);
    cover->SetModal(true);
    Step();
    EXPECT_EQ(counter->updates, 0);
    cover->SetVisible(false);
    Step();
    EXPECT_EQ(counter->updates, 1);
}

}  // namespace
}  // namespace tavrolo
