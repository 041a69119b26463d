#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Which state to start, and the values it starts with. Keys ignore case, and every value is kept as text.
class GameStateParameters {
public:
    explicit GameStateParameters(String stateName) : name(std::move(stateName)) {}

    /// The state's name in `Factory<GameState>`.
    const String& GetName() const { return name; }

    GameStateParameters& SetString(std::string_view key, String value);
    GameStateParameters& SetInt(std::string_view key, int value);
    GameStateParameters& SetFloat(std::string_view key, float value);

    bool Has(std::string_view key) const;

    /// Reading a missing key adds it, empty: ask `Has` first.
    String GetString(std::string_view key);
    int GetInt(std::string_view key) { return StringToInt(GetString(key)); }
    float GetFloat(std::string_view key) { return StringToFloat(GetString(key)); }

private:
    String name;
    std::map<std::string, String> values;
};

}  // namespace tavrolo
