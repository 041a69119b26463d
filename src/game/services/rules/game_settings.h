#pragma once

#include <array>

#include "engine/foundation/singleton.h"
#include "game/services/audio/sound_description.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

class SaveStream;

/// The player's volumes, which are saved, and whether the game is paused. Volumes run from 0 to 1; the setters take
/// what they are given.
class GameSettings : public Singleton<GameSettings> {
public:
    float GetMusicVolume() const { return musicVolume; }
    void SetMusicVolume(float volume) { musicVolume = volume; }
    float GetSfxVolume() const { return sfxVolume; }
    void SetSfxVolume(float volume) { sfxVolume = volume; }
    /// For a controller's own speaker. Kept and saved although no PC device has one.
    float GetRemoteVolume() const { return remoteVolume; }
    void SetRemoteVolume(float volume) { remoteVolume = volume; }
    void ResetVolumes() { musicVolume = sfxVolume = remoteVolume = 1; }

    /// Reading a volume that is out of range fails the stream.
    void Serialize(SaveStream& stream);

    /// True while the in-game menus or a system message are up. Nobody's steps count meanwhile.
    bool IsPaused() const { return paused || systemMessageShown; }
    void SetPaused(bool pause) { paused = pause; }
    void SetSystemMessageShown(bool shown) { systemMessageShown = shown; }

    /// While this is set, the credits roll without their music.
    bool GetThirdFlag() const { return thirdFlag; }
    void SetThirdFlag(bool flag) { thirdFlag = flag; }

    /// Gives the `AudioPlayer` each song's preview. The song list must have been loaded.
    void RegisterSongPreviews();
    /// `kNoSound` for a song that is not in the list.
    SoundId GetSongPreviewId(int song) const { return song >= 0 && song < kMaxSongs ? previewIds[song] : kNoSound; }

private:
    float musicVolume = 1;
    float sfxVolume = 1;
    float remoteVolume = 1;
    bool paused = false;
    bool systemMessageShown = false;
    bool thirdFlag = false;
    std::array<SoundId, kMaxSongs> previewIds = {};
};

}  // namespace tavrolo
