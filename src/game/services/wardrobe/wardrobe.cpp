#include "game/services/wardrobe/wardrobe.h"

#include "engine/data/cast/cast_tree.h"

namespace tavrolo {
namespace {

constexpr std::string_view kCastName = "Customization";

}  // namespace

void Wardrobe::Init() {
    Cast& cast = *CastManager::Instance().GetTree().GetOrCreateCast(kCastName);
    cast.SetFileName("[PP]/Common/customization");

    settings.SetName("Settings");
    cast.AddMember(&settings);
    for (const Gender gender : kGenders) {
        for (const Slot slot : kSlots) {
            CustomizationConfig& config = GetConfig(gender, slot);
            config.SetName(String::CreateFormatted("%s/%s", GetGenderName(gender), GetSlotName(slot)));
            cast.AddMember(&config);
        }
    }
}

bool Wardrobe::Load() {
    return CastManager::Instance().GetTree().Load(kCastName);
}

void Wardrobe::Deinit() {
    CastManager::Instance().GetTree().DeleteCast(kCastName);
    settings = {};
    configs = {};
}

CustomizationConfig& Wardrobe::GetConfig(Gender gender, Slot slot) {
    return configs[IsGender(gender) ? static_cast<size_t>(gender) : 0][static_cast<size_t>(slot)];
}

}  // namespace tavrolo
