#include "game/services/rules/game_settings.h"

#include "game/services/audio/audio_player.h"
#include "game/services/save/save_stream.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

bool IsVolume(float value) {
    return value >= 0 && value <= 1;
}

}  // namespace

void GameSettings::Serialize(SaveStream& stream) {
    for (float* volume : {&musicVolume, &sfxVolume, &remoteVolume}) {
        // A slider that overshot must not make the file, and the high scores in it, count as damaged.
        if (stream.IsWriting() && !IsVolume(*volume)) *volume = *volume < 0 ? 0 : 1;
        stream.SerializeFloat(*volume);
        if (!IsVolume(*volume)) stream.SetError();
    }
}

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
