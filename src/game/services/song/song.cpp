#include "game/services/song/song.h"

#include <cmath>

#include "engine/foundation/log.h"
#include "engine/frame/debug_console.h"
#include "game/services/audio/audio_sample.h"
#include "game/services/audio/audio_stream.h"
#include "game/services/rules/download_content.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr float kMillisecondsPerSecond = 1000;
constexpr float kNearBeatSeconds = 0.15f;
constexpr float kBeatPulseSeconds = 0.2f;

}  // namespace

Song::Song() : music(std::make_unique<AudioStream>()), metronome(std::make_unique<AudioSample>()) {}

Song::~Song() {
    Unload();
}

void Song::Init() {
    music->Close();
    metronome->Release();
}

void Song::Load(std::string_view name, bool withEvents) {
    if (const SongDescription* found = SongList::Instance().FindSong(name)) {
        record = *found;
    } else {
        LoadStepHook("Unknown song: %s", String(name).CStr());
    }
    musicPath = String("[PP]/Common/Music/").Append(name);
    if (withEvents) LoadEvents(name);
    Rewind();
    CollectEvents();
    metronome->Load("[CP]\\Audio\\SFX\\click.wav");
    metronome->SetLoopCount(1);
}

void Song::Unload() {
    DeleteEvents();
    Init();
}

void Song::RefreshRecord() {
    if (const SongDescription* found = SongList::Instance().FindSong(record.name)) record = *found;
}

void Song::StartMusic() {
    const String path = GameLogic::Instance().downloadSong ? DownloadContent::Instance().GetFilePath(
                                                                 DownloadContent::kSongPack, DownloadContent::kSongFile)
                                                           : musicPath;
    music->Close();
    if (!music->Open(path)) DebugPrint("%s: the song's music cannot be played", path.CStr());
    music->SetLoopCount(1);
    SetMusicVolume(GameSettings::Instance().GetMusicVolume());
    music->Start();
    paused = false;
}

void Song::Stop() {
    Rewind();
    ResetEvents();
    music->Close();
}

void Song::Restart() {
    Stop();
    StartMusic();
}

void Song::Rewind() {
    time = 0;
    timeInBeat = 0;
    phase = SongPhase::None;
    seeked = false;
    beatTicked = false;
    volumeRamp = {};
}

void Song::Seek(float seconds) {
    seeked = true;
    music->SetPositionMs(TruncateToInt(seconds * kMillisecondsPerSecond));
    time = seconds;
    timeInBeat = GetSecondsPerBeat() > 0 ? std::fmod(seconds, GetSecondsPerBeat()) : 0;
    if (hooks.seeked) hooks.seeked(seconds);
    for (SongEvent* event : events) event->UpdateTiming(0);
    SkipDoneEvents();
}

void Song::SetPaused(bool pause) {
    paused = pause;
    pause ? music->Pause() : music->Resume();
    if (hooks.paused) hooks.paused(pause);
}

void Song::Update(float dt) {
    beatTicked = false;
    seeked = false;
    if (paused || !IsMusicPlaying()) return;

    // The music's position moves in steps, so the clock runs by itself and is only pulled towards it.
    const float before = time;
    time += dt;
    time += dt * (GetMusicTime() - time);
    const float delta = time - before;

    UpdateBeat(delta);
    phase = record.GetPhaseAt(time);
    ShowDebugLines();
    if (volumeRamp.IsRunning()) SetMusicVolume(volumeRamp.Advance(delta));
    UpdateEvents(delta);
}

void Song::UpdateBeat(float delta) {
    if (MaxFloat(timeInBeat, timeInBeat + delta) >= GetSecondsPerBeat()) {
        ++beatCount;
        beatTicked = true;
        timeInBeat -= GetSecondsPerBeat();
        beatPulse = kBeatPulseSeconds;
        if (metronomeEnabled) metronome->Start();
    }
    timeInBeat += delta;
    beatPulse -= delta;
}

void Song::ShowDebugLines() const {
    int minutes, seconds, hundredths, measure, beat;
    SplitTime(time, minutes, seconds, hundredths);
    BeatToMeasure(beatCount + 1, measure, beat);
    DebugConsole& console = DebugConsole::Instance();
    console.AddLine(
        String::CreateFormatted("[color 255 255 255 255]Time: %02d:%02d:%03d[/color]", minutes, seconds, hundredths));
    console.AddLine(String::CreateFormatted("[color 255 255 255 255]Measure/Beat: %d:%0d[/color]", measure, beat));
}

bool Song::IsNearBeat() const {
    return timeInBeat <= kNearBeatSeconds || GetTimeToNextBeat() <= kNearBeatSeconds;
}

float Song::GetTimeInMeasure() const {
    const float clock = GetEventClock();
    const float length = kBeatsPerMeasure * GetSecondsPerBeat();
    if (!(length > 0) || clock <= length) return clock;
    const float rest = std::fmod(clock, length);
    return rest > 0 ? rest : length;
}

void Song::SplitTime(float time, int& minutes, int& seconds, int& hundredths) {
    minutes = TruncateToInt(std::floor(time / 60));
    const float rest = time - 60 * static_cast<float>(minutes);
    seconds = TruncateToInt(rest);
    hundredths = TruncateToInt((rest - static_cast<float>(seconds)) * 100);
}

void Song::BeatToMeasure(int index, int& measure, int& beat) {
    measure = index / kBeatsPerMeasure + 1;
    beat = index % kBeatsPerMeasure + 1;
}

bool Song::IsMusicPlaying() const {
    return !music->IsFinished();
}

float Song::GetMusicTime() const {
    return static_cast<float>(music->GetPositionMs()) / kMillisecondsPerSecond;
}

float Song::GetMusicLength() const {
    return static_cast<float>(music->GetLengthMs()) / kMillisecondsPerSecond;
}

float Song::GetMusicVolume() const {
    return music->IsOpen() ? music->GetVolumeLevels().left : 0;
}

void Song::SetMusicVolume(float volume) {
    if (music->IsOpen()) music->SetVolumeLevels(volume, volume);
}

void Song::RampMusicVolume(float duration, float level) {
    if (music->IsOpen()) volumeRamp.Start(duration, GetMusicVolume(), level);
}

}  // namespace tavrolo
