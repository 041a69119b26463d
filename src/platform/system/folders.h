#pragma once

#include <string>

/// Where things are on this machine. No result ends in a slash, and the player's folders need not exist yet.
namespace platform {

std::string ExecutableFolder();

/// For display settings: "$XDG_CONFIG_HOME/kestrava". Empty when the user has no home.
std::string ConfigFolder();

/// For saves: "$XDG_DATA_HOME/kestrava". Empty when the user has no home.
std::string UserDataFolder();

/// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolderExists(const std::string& path);

}  // namespace platform
