#include "game/services/state/game_state_parameters.h"

namespace tavrolo {

GameStateParameters& GameStateParameters::SetString(std::string_view key, String value) {
    values[String(key).ToLower()] = std::move(value);
    return *this;
}

GameStateParameters& GameStateParameters::SetInt(std::string_view key, int value) {
    return SetString(key, String::CreateFormatted("%d", value));
}

GameStateParameters& GameStateParameters::SetFloat(std::string_view key, float value) {
    return SetString(key, String::CreateFormatted("%f", value));
}

bool GameStateParameters::Has(std::string_view key) const {
    return values.contains(String(key).ToLower());
}

String GameStateParameters::GetString(std::string_view key) {
    return values[String(key).ToLower()];
}

}  // namespace tavrolo
