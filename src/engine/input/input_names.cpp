#include "engine/input/input_names.h"

namespace orvandel {

void InputNames::Bind(std::string_view name, InputId id) {
    const std::lock_guard lock(mutex);
    ids[name] = id;
}

InputId InputNames::FindOrAdd(std::string_view name) {
    constexpr InputId kFirstFree = 0x8000;

    const std::lock_guard lock(mutex);
    if (const auto known = ids.find(name); known != ids.end()) return known->second;

    const InputId newGroup = kFirstFree + static_cast<InputId>(nextIdOfGroup.size());
    InputId& next =
        nextIdOfGroup.try_emplace(name.substr(0, name.find('/')), newGroup << 16 | kFirstFree).first->second;
    return ids[name] = next++;
}

}  // namespace orvandel
