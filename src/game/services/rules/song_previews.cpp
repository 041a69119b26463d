#include "game/services/audio/audio_player.h"
#include "game/services/rules/game_settings.h"
#include "game/services/song/song_list.h"

namespace tavrolo {

void GameSettings::RegisterSongPreviews() {
    AudioPlayer& audio = AudioPlayer::Instance();
    const SongList& songs = SongList::Instance();
    for (int song = 0; song < songs.GetSongCount(); ++song) {
        const String& file = songs.GetSong(song).previewFile;
        if (!audio.HasName(file)) {
            SoundDescription preview = SoundDescription::Named(file, SoundCategory::Music);
            preview.stream = true;
            preview.fullPath = true;
            audio.AddSound(preview, "GLOBAL/Menu/SongPreview");
        }
        previewIds[song] = audio.FindSoundId(file);
    }
}

}  // namespace tavrolo
