#include "game/dance/hud/voice_over_element.h"

#include "engine/text/text_manager.h"
#include "game/services/audio/audio_player.h"

namespace tavrolo {
namespace {

constexpr float kReadingSeconds = 3;

}  // namespace

VoiceOverElement::VoiceOverElement(SoundId id, bool flag)
    : id(id), text(TextManager::Instance().GetText(id)), flag(flag) {
    AudioPlayer& player = AudioPlayer::Instance();
    if (!player.HasSound(id)) player.AddSound(SoundDescription::Numbered(id, SoundCategory::VoiceOver, 1, true));
    // A sound is registered even when it has no file.
    const AudioPlayerData* sound = player.GetSoundData(id);
    hasSound = sound && sound->GetFileLength() > 0;
}

void VoiceOverElement::Play() const {
    if (hasSound) AudioPlayer::Instance().PlaySound(id, true, true);
}

void VoiceOverElement::Pause() {
    if (!hasSound) return;
    AudioPlayer::Instance().PauseSound(id);
    paused = true;
}

void VoiceOverElement::Resume() {
    if (!hasSound) return;
    AudioPlayer::Instance().ResumeSound(id);
    paused = false;
}

void VoiceOverElement::Stop() {
    if (hasSound && AudioPlayer::Instance().IsSoundActive(id)) AudioPlayer::Instance().StopSound(id);
    MarkDone();
}

void VoiceOverElement::Update(float dt) {
    if (done) return;
    elapsed += dt;
    done = hasSound ? !AudioPlayer::Instance().IsSoundActive(id) : elapsed >= kReadingSeconds;
}

}  // namespace tavrolo
