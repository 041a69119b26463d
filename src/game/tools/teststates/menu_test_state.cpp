#include "game/tools/teststates/menu_test_state.h"

#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"
#include "game/menu/items/menu_image.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/menu.h"
#include "game/menu/menu_manager.h"

namespace tavrolo {
namespace {

constexpr const char* kMenuName = "MenuTest";
constexpr const char* kRectangle = "[CP]/Menu/rectangle.tga";
constexpr const char* kLane = "[CP]/Hud/GestureDanceBar/outlineLane.tga";

/// Both the item's own point and the one of its parent that it is placed at.
void Pin(MenuItem* item, const UVector2& size, Align align, const UVector2& position = PPoint(0, 0)) {
    item->Place({position, size}, align, align);
}

}  // namespace

void MenuTestState::Init(GameStateParameters&) {
    FileSystem::Instance().AddShortcut("[MP]", "[PP]/Common/Menu");
    MouseCursor::Instance().Show(true);

    MenuManager& menus = MenuManager::Instance();
    const ScopedLock lock(menus.GetLock());
    menu = menus.CreateMenu(kMenuName, true);

    MenuItem* container = menu->Add("Container");
    Pin(container, PPoint(300, 400), Align::Center);

    auto* background = menu->Add<MenuImage>("Background", container);
    background->SetTexture(kRectangle);
    Pin(background, PPoint(300, 400), Align::Top);
    background->SetVisible(false);

    auto* header = menu->Add<MenuText>("Header", container);
    header->SetText("ÉHeaderÅ");
    Pin(header, PPoint(300, 50), Align::Top);

    auto* content = menu->Add<MenuText>("Content", container);
    content->SetText("This is the content of this Menu. It can have a lot of lines.");
    Pin(content, PPoint(300, 150), Align::Center);

    auto* yes = menu->Add<MenuText>("Yes", container);
    yes->SetText("Yes");
    Pin(yes, PPoint(100, 50), Align::BottomRight, PPoint(-100, 0));
    yes->SetFocusable();

    auto* no = menu->Add<MenuText>("No", container);
    no->SetText("No");
    Pin(no, PPoint(100, 50), Align::BottomRight);
    no->SetFocusable();

    auto* hud = menu->Add<MenuImage>("Hud");
    const Ref<Texture> lane = TextureManager::Instance().LoadTexture(kLane);
    const Vector2 laneSize = lane ? lane->GetSize() : Vector2();
    hud->SetTexture(kLane, lane);
    Pin(hud, PPoint(laneSize.x, laneSize.y), Align::BottomLeft);
    hud->SetVisible(false);

    auto* rectangle = menu->Add<MenuImage>("Rectangle");
    rectangle->SetTexture(kRectangle);
    rectangle->SetSize(UVector2(Vector2(50, 50), Unit::ScreenX));
    rectangle->SetVisible(false);
}

void MenuTestState::Exit() {
    MenuManager::Instance().ReleaseMenu(menu);
    FileSystem::Instance().RemoveShortcut("[MP]");
}

void MenuTestState::Update(float dt) {
    GameState::Update(dt);
    MenuManager::Instance().Update(dt);
    GetOrthogonalCamera().Update(dt);
}

void MenuTestState::Render() {
    const WindowScene scene = ClearWindow();
    const ScopedCamera camera(GetOrthogonalCamera());

    const RenderState::Blending blending;
    MenuManager::Instance().Draw();
    TextDisplay& text = TextDisplay::Instance();
    text.DrawText("[scale 1.0 1.0][color 255 255 255 255]ÉAbc[/color][/scale]", 100, 50, 0, 0);
    text.DrawText("[align vtop][scale 0.5 0.5][color 255 255 255 255]ÉAbc[/color][/scale][/align]", 100, 50, 100, 0);
}

}  // namespace tavrolo
