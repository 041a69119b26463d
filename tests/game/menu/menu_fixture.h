#pragma once

#include <gmock/gmock.h>

#include "engine/data/messages/message_server.h"
#include "engine/input/input_controller.h"
#include "engine/text/text_display.h"
#include "game/menu/menu_manager.h"
#include "game/menu/register_classes.h"
#include "game/services/input/input_mapper_tavrolo.h"
#include "support/engine_test.h"

namespace tavrolo {

/// The engine on the game's data, running one empty menu. Keeps the messages of the groups "test" and "textentry".
class MenuTest : public EngineTest, public MessageListener {
protected:
    using Messages = std::vector<std::string>;

    void Start(EngineOptions options = {.graphics = false}) {
        options.bakedData = true;
        StartEngine(options);
        RegisterMenuClasses();
        UnitConverter::Instance().Initialize();
        InputController::Instance().RegisterInputMapper("tavrolo", std::make_unique<InputMapperTavrolo>());
        ASSERT_TRUE(TextDisplay::Instance().LoadFonts("[PP]/Common/Fonts/fonts_pc.xml"));
        MessageServer::Instance().AddListener(this);
        Application().onUpdate = [](float dt) { MenuManager::Instance().Update(dt); };
        menu = MenuManager::Instance().CreateMenu("Test", true);
    }

    bool OnMessage(MessageId id, const Variant& data) override {
        std::string line = MessageServer::Instance().GetMessageName(id);
        if (line.starts_with("test/") || line.starts_with("textentry/")) {
            const MenuMessage* message = data.GetPointer<MenuMessage>();
            const String argument = message ? message->argument : data.GetOr(String());
            heard.push_back(argument.empty() ? line : line + ":" + argument);
        }
        onMessage(id, data);
        return false;
    }

    Messages TakeMessages() { return std::exchange(heard, {}); }

    void PointAt(const Vector2& pixel) {
        platform::Input().MoveMouseTo(pixel.x, pixel.y);
        Step();
    }

    static Vector2 CenterOf(const MenuItem& item) {
        return TransformPoint2D(item.GetWorldTransform(), item.GetPixelSize() / 2);
    }

    void Click(const MenuItem& item) { Driver().Click(CenterOf(item).x, CenterOf(item).y); }

    Image DrawMenus() {
        return Draw([] { MenuManager::Instance().Draw(); });
    }

    Menu* menu = nullptr;
    std::function<void(MessageId, const Variant&)> onMessage = [](MessageId, const Variant&) {};

private:
    Messages heard;
};

}  // namespace tavrolo
