#pragma once

#include "engine/foundation/non_copyable.h"
#include "engine/input/input_id.h"

namespace orvandel {

/// Gives values to some input ids, from a device or from other ids. The `InputController` owns its mappers.
class InputMapper : NonCopyable {
public:
    /// The answer for an id that is some other mapper's business. The controller's callers never see it.
    static constexpr float kNoValue = -1e6f;

    /// Mappers of a higher priority are asked first.
    explicit InputMapper(int priority = 0) : priority(priority) {}
    virtual ~InputMapper() = default;

    virtual float GetValue(InputId id, int device, int subIndex) const = 0;
    /// Whether the mapper takes the pointer or the keys for itself, so that the others should not see them. None of
    /// the mappers here does.
    virtual bool CapturesPointer() const { return false; }
    virtual bool CapturesKeys() const { return false; }
    virtual void Update(float /*dt*/) {}

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable) { enabled = enable; }
    int GetPriority() const { return priority; }

private:
    bool enabled = true;
    int priority;
};

}  // namespace orvandel
