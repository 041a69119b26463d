#pragma once

#include <array>

#include "engine/foundation/singleton.h"
#include "game/services/wardrobe/customization_config.h"
#include "game/services/wardrobe/customization_settings.h"

namespace tavrolo {

/// Owns the contents of the cast "Customization": what there is to wear, and how the customization screen shows it. It
/// is loaded once at start-up; from then on any thread may read it. Until then every slot is empty.
class Wardrobe : public Singleton<Wardrobe> {
public:
    /// Makes the cast, with "Settings" and one member for each gender and slot, such as "Female/Base".
    void Init();
    /// False when the cast's file is missing or damaged.
    bool Load();
    /// Deletes the cast and empties the wardrobe.
    void Deinit();

    /// A gender that does not exist stands for the first.
    CustomizationConfig& GetConfig(Gender gender, Slot slot);
    const CustomizationSettings& GetSettings() const { return settings; }
    CustomizationSettings& GetSettings() { return settings; }

private:
    CustomizationSettings settings;
    std::array<std::array<CustomizationConfig, kSlotCount>, kGenders.size()> configs;
};

}  // namespace tavrolo
