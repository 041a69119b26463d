#include "game/services/audio/sound_library.h"

#include <algorithm>

namespace tavrolo {

SoundId SoundLibrary::AddName(std::string_view name) {
    if (FindId(name) == kNoSound) names.emplace_back(name);
    return FindId(name);
}

SoundId SoundLibrary::FindId(std::string_view name) const {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? kNoSound : kFirstNamedSoundId + static_cast<SoundId>(found - names.begin());
}

String SoundLibrary::GetFileStem(SoundId id) const {
    if (id < kFirstNamedSoundId) return std::to_string(id);
    const auto index = static_cast<std::size_t>(id - kFirstNamedSoundId);
    return index < names.size() ? names[index] : String();
}

void SoundLibrary::Add(std::unique_ptr<AudioPlayerData> sound) {
    const SoundId id = sound->GetId();
    sounds[id] = std::move(sound);
}

AudioPlayerData* SoundLibrary::Find(SoundId id) const {
    const auto found = sounds.find(id);
    return found == sounds.end() ? nullptr : found->second.get();
}

std::span<const SoundId> SoundLibrary::GetGroup(std::string_view group) const {
    const auto found = groups.find(group);
    if (found == groups.end()) return {};
    return found->second;
}

void SoundLibrary::RemoveGroup(std::string_view group) {
    for (const SoundId id : GetGroup(group)) sounds.erase(id);
    groups.erase(group);
}

}  // namespace tavrolo
