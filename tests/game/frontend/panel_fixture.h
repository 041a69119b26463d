#pragma once

#include "game/menu/menu_fixture.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/localization.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {

/// For the menus that lie over a dance. Keeps the requests to the state stack as "<state> <screen or name>".
class PanelTest : public MenuTest {
protected:
    void StartIn(GameMode mode, EngineOptions options = {.graphics = false}) {
        Start(options);
        MenuManager::Instance().Clear();
        Localization::Instance().SetLanguage(Localization::FindLanguage("EN"));
        ASSERT_TRUE(Localization::Instance().LoadTexts());
        GameData::Instance().Init();
        GameLogic::Instance().SetGameMode(mode);
        Application().onUpdate = [this](float dt) {
            update(dt);
            MenuManager::Instance().Update(dt);
        };
    }

    bool OnMessage(MessageId id, const Variant& data) override {
        if (const auto* sent = data.Get<GameStateParameters>()) {
            GameStateParameters request = *sent;
            requests.push_back(request.GetName() + " " + request.GetString("screen") + request.GetString("Name"));
        }
        return MenuTest::OnMessage(id, data);
    }

    Messages TakeRequests() { return std::exchange(requests, {}); }
    static void Send(std::string_view message) { MessageServer::Instance().SendMessage(message); }

    static String TopMenu() {
        const Menu* top = MenuManager::Instance().GetTopVisibleMenu();
        return top ? top->GetName() : String();
    }

    template <class T = MenuItem>
    static T& Item(std::string_view name) {
        return *MenuManager::Instance().GetTopVisibleMenu()->Find<T>(name);
    }

    /// Clicks an item of the top menu.
    void Choose(std::string_view name) {
        Step();
        Click(Item(name));
    }

    /// Also checks that whatever can be chosen in the top menu is on screen and uncovered.
    void Look(std::string_view name) {
        Step();
        Menu& top = *MenuManager::Instance().GetTopVisibleMenu();
        const FloatRect screen({}, UnitConverter::Instance().GetScreenSize());
        for (int i = 0; i < top.GetItemCount(); ++i) {
            const MenuItem& item = *top.GetItem(i);
            if (!item.IsFocusable() || !item.IsVisible() || item.GetPixelSize().x == 0) continue;
            EXPECT_TRUE(screen.Contains(CenterOf(item))) << item.GetName();
            EXPECT_EQ(top.HitTest(CenterOf(item)), &item) << item.GetName();
        }
        Screenshot(name, [] { MenuManager::Instance().Draw(); });
    }

    std::function<void(float)> update = [](float) {};

private:
    Messages requests;
};

}  // namespace tavrolo
