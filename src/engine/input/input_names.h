#pragma once

#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/foundation/string.h"
#include "engine/input/input_id.h"

namespace orvandel {

/// The ids of input names, which have the form "group/control". Any thread may call.
class InputNames {
public:
    void Bind(std::string_view name, InputId id);

    /// Both halves of a new id are counted from 0x8000, above all fixed ids.
    InputId FindOrAdd(std::string_view name);

private:
    using Table = std::unordered_map<String, InputId, StringHash, std::equal_to<>>;

    std::mutex mutex;
    Table ids;
    Table nextIdOfGroup;
};

}  // namespace orvandel
