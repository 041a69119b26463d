#include "game/services/register_classes.h"

#include "engine/data/object/factory.h"
#include "game/services/song/song_list.h"
#include "game/services/wardrobe/customization_config.h"
#include "game/services/wardrobe/customization_settings.h"

namespace tavrolo {

void RegisterServiceClasses() {
    Factory<Object>& objects = Factory<Object>::Instance();
    objects.Register<SongListSettings>("SongListSettings");
    objects.Register<CustomizationConfig>("CustomizationConfig");
    objects.Register<CustomizationSettings>("CustomizationSettings");
}

}  // namespace tavrolo
