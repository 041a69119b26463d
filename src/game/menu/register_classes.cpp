#include "game/menu/register_classes.h"

#include "game/menu/effects/highlight_effects.h"
#include "game/menu/effects/menu_fade_effect.h"
#include "game/menu/effects/menu_scale_up_effect.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/menu/items/menu_slider.h"
#include "game/menu/items/menu_switch_image_item.h"
#include "game/menu/items/menu_text_entry.h"
#include "game/menu/items/ring_menu.h"

namespace tavrolo {

void RegisterMenuClasses() {
    RegisterMenuItem<MenuItem>("MenuItem");
    RegisterMenuItem<MenuImage>("MenuImage");
    RegisterMenuItem<MenuControllerIcon>("MenuControllerIcon");
    RegisterMenuItem<MenuScaleImage>("MenuScaleImage");
    RegisterMenuItem<MenuText>("MenuText");
    RegisterMenuItem<MenuButton>("MenuButton");
    RegisterMenuItem<MenuScaleButton>("MenuScaleButton");
    RegisterMenuItem<MenuSlider>("MenuSlider");
    RegisterMenuItem<MenuSwitchImageItem>("MenuSwitchImageItem");
    RegisterMenuItem<MenuScrollText>("MenuScrollText");
    RegisterMenuItem<MenuTextEntry>("MenuTextEntry");
    RegisterMenuItem<RingMenu>("RingMenu");

    MenuEffectFactory& effects = MenuEffectFactory::Instance();
    effects.Register<MenuColorEffect>("MenuColorEffect");
    effects.Register<MenuDrawImageEffect>("MenuDrawImageEffect");
    effects.Register<MenuFadeEffect>("MenuFadeEffect");
    effects.Register<MenuGlowEffect>("MenuGlowEffect");
    effects.Register<MenuScaleUpEffect>("MenuScaleUpEffect");
}

}  // namespace tavrolo
