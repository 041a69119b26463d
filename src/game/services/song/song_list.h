#pragma once

#include <string_view>
#include <vector>

#include "engine/data/object/object.h"
#include "engine/foundation/singleton.h"
#include "game/services/song/song_description.h"

namespace tavrolo {

/// The song records as a cast holds them. Those beyond `kMaxSongs` are reported and dropped.
class SongListSettings : public Object {
public:
    void Serialize(Serializer& serializer) override;

    std::vector<SongDescription> songs;
};

/// Every song of the game. It is filled when the cast "Global" is loaded, and does not change afterwards.
class SongList : public Singleton<SongList> {
public:
    /// Joins the cast "Global" as "SongList", if that cast exists.
    void Init();
    void Deinit();

    int GetSongCount() const { return static_cast<int>(settings.songs.size()); }
    /// An index out of range is reported and gives a default record.
    const SongDescription& GetSong(int index) const;
    const String& GetSongName(int index) const { return GetSong(index).name; }
    /// Null for an unknown name.
    const SongDescription* FindSong(std::string_view name) const;

    /// -1 for an unknown name.
    float GetSecondsPerBeat(std::string_view name) const;
    float GetBeatsPerMinute(std::string_view name) const;

    /// The largest float, and 0, for an empty list.
    float GetMinSecondsPerBeat() const;
    float GetMaxSecondsPerBeat() const;
    /// 0 for the tempo of the slowest song and 1 for that of the fastest, which is every song's when all share one.
    float GetTempoFactor(float secondsPerBeat) const;

    SongListSettings& GetSettings() { return settings; }

private:
    SongListSettings settings;
    const SongDescription defaultSong;
};

}  // namespace tavrolo
