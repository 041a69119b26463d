#pragma once

#include <vector>

#include "game/menu/items/menu_button.h"
#include "game/menu/menu.h"

/// The pieces that most screens have. The menu owns what these functions add to it.
namespace tavrolo {

inline constexpr const char* kMenuContinueMessage = "tavrolo/menu/continue";
inline constexpr const char* kMenuBackMessage = "tavrolo/menu/back";
inline constexpr const char* kContinueButtonName = "wiiContinue";
inline constexpr const char* kBackButtonName = "wiiBack";

enum class StandardButton { Back, Continue };

/// Called "wiiContinue"; sends `kMenuContinueMessage`.
MenuButton* AddContinueButton(Menu& menu, const UVector2& position, MenuItem* parent = nullptr, bool enabled = true,
                              bool addToCast = true);
/// Called "wiiBack"; sends `kMenuBackMessage`.
MenuButton* AddBackButton(Menu& menu, const UVector2& position, MenuItem* parent = nullptr, bool enabled = true,
                          bool addToCast = true);
void SetStandardButtonImages(MenuButton& button, StandardButton kind);

/// Darkens whatever lies behind the menu.
void AddShade(Menu& menu, String name = "Dark Background Image");

/// "Ornament", the emblem inside a ring menu. It grows in when shown, and its speaker then pulses `pulseCount` times,
/// or for ever when that is negative.
MenuItem* AddOrnament(Menu& menu, MenuItem* parent, int pulseCount, float pulsePause);

/// The pictures of these parts and of the backdrop, which stay loaded until `ReleaseSharedMenuTextures`. Each button
/// picture is held once for each of the three states that show it.
std::vector<Ref<Texture>> LoadSharedMenuTextures();
void ReleaseSharedMenuTextures(std::vector<Ref<Texture>>& textures);

}  // namespace tavrolo
