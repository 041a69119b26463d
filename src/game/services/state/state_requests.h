#pragma once

#include <string_view>

#include "game/services/state/game_state_parameters.h"

/// How any code changes the game's states. Each request is a broadcast, which the loading screen and the application
/// pass on to the `GameStateStack`. A receiver finds the parameters with `data.Get<GameStateParameters>()`.
namespace tavrolo {

inline constexpr std::string_view kPushStateMessage = "GameState/Push";
inline constexpr std::string_view kPopStateMessage = "GameState/Pop";
inline constexpr std::string_view kSwitchStateMessage = "GameState/DoSwitch";
inline constexpr std::string_view kFinishMessage = "GameState/Finish";

/// Lays a state over the current one.
void RequestPush(const GameStateParameters& parameters);
void RequestPop();
/// Replaces every state, behind the loading screen unless the parameters have "DisableLoadingScreen".
void RequestSwitch(const GameStateParameters& parameters);
/// Ends the program.
void RequestFinish();

}  // namespace tavrolo
