#include "game/dance/hud/register_classes.h"

#include "game/dance/hud/advanced_gesture_dance_bar.h"
#include "game/dance/hud/assistant.h"
#include "game/dance/hud/classic_gesture_dance_bar.h"
#include "game/dance/hud/controller_dance_bar.h"
#include "game/dance/hud/dance_bar_message.h"
#include "game/dance/hud/explanator_hud.h"
#include "game/dance/hud/gesture_hud.h"
#include "game/dance/hud/input_indicators.h"
#include "game/dance/hud/score_display.h"
#include "game/dance/hud/voice_over_display.h"
#include "game/menu/register_classes.h"

namespace tavrolo {

void RegisterHudClasses() {
    RegisterMenuItem<HudCanvas>("HudCanvas");
    RegisterMenuItem<DanceBar>("DanceBar");
    RegisterMenuItem<GestureDanceBar>("GestureDanceBar");
    RegisterMenuItem<ControllerDanceBar>("ControllerDanceBar");
    RegisterMenuItem<AdvancedGestureDanceBar>("AdvancedGestureDanceBar");
    RegisterMenuItem<DanceBarMessage>("DanceBarMessage");
    RegisterMenuItem<ScoreDisplay>("ScoreDisplay");
    RegisterMenuItem<ExplanatorHud>("ExplanatorHud");
    RegisterMenuItem<VoiceOverDisplay>("VoiceOverDisplay");
    RegisterMenuItem<ClassicGestureDanceBar>("ClassicGestureDanceBar");
    RegisterMenuItem<ControllerInputIndicator>("ControllerInputIndicator");
    RegisterMenuItem<GestureInputIndicator>("GestureInputIndicator");
    RegisterMenuItem<CoolnessBar>("CoolnessBar");
    RegisterMenuItem<SpeedIndicator>("SpeedIndicator");
    RegisterMenuItem<GestureHud>("GestureHud");
    RegisterMenuItem<Assistant>("Assistant");
    MenuEffectFactory::Instance().Register<BeatEffect>("BeatEffect");
}

}  // namespace tavrolo
