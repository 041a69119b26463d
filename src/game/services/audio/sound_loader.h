#pragma once

#include <memory>
#include <string_view>

#include "game/services/audio/audio_player_data.h"

/// Finds sound files in the folders of their categories, as ".wav" or else ".ogg". A *stem* is a sound's name or
/// number: its path below that folder, without the extension.
namespace tavrolo {

/// Empty when there is no such file.
String BuildSoundPath(SoundCategory category, std::string_view extension, std::string_view stem);

/// Never null: without a file the sound is silent.
std::unique_ptr<AudioPlayerData> CreateSound(SoundId id, std::string_view stem, const SoundDescription& description);

/// For a sound that nobody has described, which may be in any category. Null without a file.
std::unique_ptr<AudioPlayerData> CreateSoundOnDemand(SoundId id, std::string_view stem);

}  // namespace tavrolo
