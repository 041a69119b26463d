#include "engine/input/input_controller.h"

#include <algorithm>

#include "engine/foundation/log.h"
#include "engine/input/camera_input_mapper.h"
#include "engine/input/device_input_mapper.h"

namespace orvandel {

InputController::InputController() {
    RegisterInputMapper("default", std::make_unique<DeviceInputMapper>(*this));
    RegisterInputMapper("orvandel", std::make_unique<CameraInputMapper>(*this));
}

float InputController::GetValue(InputId id, int device, int subIndex) const {
    for (const Entry& entry : mappers) {
        if (!entry.mapper->IsEnabled()) continue;
        const float value = entry.mapper->GetValue(id, device, subIndex);
        if (value != InputMapper::kNoValue) return value;
    }
    return 0;
}

void InputController::RegisterInputMapper(std::string_view name, std::unique_ptr<InputMapper> mapper) {
    RemoveMapper(name);
    const auto ranksLower = [&](const Entry& entry) { return entry.mapper->GetPriority() < mapper->GetPriority(); };
    const auto place = std::ranges::find_if(mappers, ranksLower);
    mappers.insert(place, {name, std::move(mapper)});
}

void InputController::UnregisterInputMapper(std::string_view name) {
    if (!RemoveMapper(name))
        DebugPrint("InputController::UnregisterInputMapper: Could not find InputMapper %s", String(name).CStr());
}

void InputController::SetEnabled(std::string_view name, bool enabled) {
    if (InputMapper* mapper = FindMapper(name)) mapper->SetEnabled(enabled);
}

void InputController::SetAllMappersEnabled(bool enabled) {
    for (const Entry& entry : mappers) entry.mapper->SetEnabled(enabled);
}

std::vector<InputMapperState> InputController::GetEnabledStates() const {
    std::vector<InputMapperState> states;
    for (const Entry& entry : mappers) states.push_back({entry.name, entry.mapper->IsEnabled()});
    return states;
}

void InputController::ApplyEnabledStates(const std::vector<InputMapperState>& states) {
    for (const InputMapperState& state : states) SetEnabled(state.name, state.enabled);
}

void InputController::Update(float dt) {
    for (const Entry& entry : mappers) entry.mapper->Update(dt);
}

InputMapper* InputController::FindMapper(std::string_view name) const {
    const auto found = std::ranges::find_if(mappers, [name](const Entry& entry) { return entry.name == name; });
    return found == mappers.end() ? nullptr : found->mapper.get();
}

bool InputController::RemoveMapper(std::string_view name) {
    return std::erase_if(mappers, [name](const Entry& entry) { return entry.name == name; }) > 0;
}

}  // namespace orvandel
