#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/services/audio/audio_player_data.h"

namespace tavrolo {

/// The `AudioPlayer`'s book-keeping: it owns the sounds, and knows their ids, names and groups.
class SoundLibrary {
public:
    /// A new name gets the next id. Names outlast their sounds.
    SoundId AddName(std::string_view name);
    SoundId FindId(std::string_view name) const;
    /// What the sound's file is called, without folder and extension: its name, or else its number.
    String GetFileStem(SoundId id) const;

    void Add(std::unique_ptr<AudioPlayerData> sound);
    AudioPlayerData* Find(SoundId id) const;

    void AddToGroup(std::string_view group, SoundId id) { groups[group].push_back(id); }
    std::span<const SoundId> GetGroup(std::string_view group) const;
    /// Deletes the group's sounds as well.
    void RemoveGroup(std::string_view group);

private:
    /// The first has the id `kFirstNamedSoundId`.
    std::vector<String> names;
    std::map<SoundId, std::unique_ptr<AudioPlayerData>> sounds;
    std::map<String, std::vector<SoundId>> groups;
};

}  // namespace tavrolo
