#include "game/dance/judging/register_classes.h"

#include "engine/data/object/factory.h"
#include "game/dance/judging/controller_event.h"
#include "game/dance/judging/gesture_event.h"

namespace tavrolo {

void RegisterJudgingClasses() {
    Factory<Object>& objects = Factory<Object>::Instance();
    objects.Register<ControllerEvent>("ControllerEvent");
    objects.Register<GestureEvent>("GestureEvent");
    objects.Register<DancingSettings>("DancingSettings");
}

}  // namespace tavrolo
