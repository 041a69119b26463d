#pragma once

#include <map>

#include "engine/data/cast/cast_document.h"
#include "engine/data/files/file_system.h"
#include "game/menu/menu_fixture.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/localization.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {

/// Files that a test makes, found before those of the game.
class TestFiles : public FileDevice {
public:
    void Put(std::string_view path, std::vector<uint8_t> bytes) {
        files[FileSystem::Instance().ResolvePath(path)] = std::move(bytes);
    }

    std::optional<uint64_t> FindLength(const String& path) const override {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<uint64_t>(found->second.size());
    }
    std::unique_ptr<FileImpl> Open(const String& path) const override {
        struct Bytes : FileImpl {
            explicit Bytes(std::span<const uint8_t> bytes) : bytes(bytes) {}
            uint64_t GetLength() const override { return bytes.size(); }
            bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const override {
                if (offset + buffer.size() > bytes.size()) return false;
                std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), buffer.size(), buffer.begin());
                return true;
            }
            std::span<const uint8_t> bytes;
        };
        const auto found = files.find(path);
        return found == files.end() ? nullptr : std::make_unique<Bytes>(found->second);
    }

private:
    std::map<String, std::vector<uint8_t>> files;
};

/// For the menus that lie over a dance. Keeps the requests to the state stack as "<state> <screen or name>".
class PanelTest : public MenuTest {
protected:
    void StartIn(GameMode mode, EngineOptions options = {.graphics = false}) {
        testFiles = nullptr;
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

    /// Lays this cast over the menu of that name in place of the game's own.
    void OverrideCast(std::string_view menuName, const CastDocument& cast) {
        OverrideFile("[PP]/Common/Menu/Screens/" + std::string(menuName) + ".bin", EncodeCast(cast));
    }

    /// Found in place of the game's file of that name.
    void OverrideFile(std::string_view path, std::vector<uint8_t> bytes) {
        if (!testFiles) {
            auto files = std::make_unique<TestFiles>();
            testFiles = files.get();
            FileSystem::Instance().AddDevice(std::move(files), 2);
        }
        testFiles->Put(path, std::move(bytes));
    }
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
    TestFiles* testFiles = nullptr;  // The file system's.
};

}  // namespace tavrolo
