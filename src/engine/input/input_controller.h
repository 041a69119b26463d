#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"
#include "engine/input/input_mapper.h"
#include "engine/input/input_names.h"

namespace orvandel {

struct InputMapperState {
    String name;
    bool enabled = true;
};

/// Where all input is read. It starts with two mappers: "default" for the devices' own controls and "orvandel" for the
/// engine's actions. Any thread may look up names; everything else belongs to the main thread.
class InputController : public Singleton<InputController> {
public:
    InputController();

    /// The id bound to the name. A new name gets an unused one, which no mapper answers.
    InputId RegisterName(std::string_view name) { return names.FindOrAdd(name); }
    void SetId(std::string_view name, InputId id) { names.Bind(name, id); }

    /// The first answer of an enabled mapper, or 0 when there is none.
    float GetValue(InputId id, int device = kAnyDevice, int subIndex = 0) const;
    float GetValue(InputId id, int device, Key key) const { return GetValue(id, device, static_cast<int>(key)); }
    float GetValue(std::string_view name, int device = kAnyDevice, int subIndex = 0) {
        return GetValue(RegisterName(name), device, subIndex);
    }

    /// Replaces a mapper of the same name.
    void RegisterInputMapper(std::string_view name, std::unique_ptr<InputMapper> mapper);
    /// Reports an unknown name.
    void UnregisterInputMapper(std::string_view name);

    /// Unknown names are ignored.
    void SetEnabled(std::string_view name, bool enabled);
    void SetAllMappersEnabled(bool enabled);
    std::vector<InputMapperState> GetEnabledStates() const;
    void ApplyEnabledStates(const std::vector<InputMapperState>& states);

    /// Once a frame, after `PollInputDevices`.
    void Update(float dt);

private:
    struct Entry {
        String name;
        std::unique_ptr<InputMapper> mapper;
    };

    InputMapper* FindMapper(std::string_view name) const;
    bool RemoveMapper(std::string_view name);

    InputNames names;
    /// In the order in which they are asked.
    std::vector<Entry> mappers;
};

}  // namespace orvandel
