#include "game/services/song/song_list.h"

#include <algorithm>
#include <limits>

#include "engine/data/cast/cast_tree.h"
#include "engine/data/object/serializer.h"
#include "engine/foundation/log.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {
namespace {

Cast* FindGlobalCast() {
    return CastManager::Instance().GetTree().FindCast("Global");
}

}  // namespace

void SongListSettings::Serialize(Serializer& serializer) {
    serializer.List("Songs", songs, kMaxSongs);
    for (int i = 0; i < std::ssize(songs); ++i) songs[i].index = i;
}

void SongList::Init() {
    settings.SetName("SongList");
    if (Cast* global = FindGlobalCast()) global->AddMember(&settings);
}

void SongList::Deinit() {
    if (Cast* global = FindGlobalCast()) global->RemoveMember(&settings);
}

const SongDescription& SongList::GetSong(int index) const {
    if (index >= 0 && index < GetSongCount()) return settings.songs[index];
    DebugPrint("SongList: there is no song %d among %d", index, GetSongCount());
    return defaultSong;
}

const SongDescription* SongList::FindSong(std::string_view name) const {
    for (const SongDescription& song : settings.songs) {
        if (name == song.name) return &song;
    }
    return nullptr;
}

float SongList::GetSecondsPerBeat(std::string_view name) const {
    const SongDescription* song = FindSong(name);
    return song ? song->secondsPerBeat : -1;
}

float SongList::GetBeatsPerMinute(std::string_view name) const {
    const SongDescription* song = FindSong(name);
    return song ? song->beatsPerMinute : -1;
}

float SongList::GetMinSecondsPerBeat() const {
    float shortest = std::numeric_limits<float>::max();
    for (const SongDescription& song : settings.songs) shortest = std::min(shortest, song.secondsPerBeat);
    return shortest;
}

float SongList::GetMaxSecondsPerBeat() const {
    float longest = 0;
    for (const SongDescription& song : settings.songs) longest = std::max(longest, song.secondsPerBeat);
    return longest;
}

float SongList::GetTempoFactor(float secondsPerBeat) const {
    const float fastest = GetMinSecondsPerBeat();
    const float slowest = GetMaxSecondsPerBeat();
    return slowest > fastest ? 1 - (secondsPerBeat - fastest) / (slowest - fastest) : 1;
}

}  // namespace tavrolo
