#include "game/tools/songeditor/song_editor.h"

#include "engine/input/input_controller.h"
#include "game/services/input/game_action.h"
#include "game/services/song/song.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/event_tool_box.h"
#include "game/tools/songeditor/song_mini_time_bar.h"
#include "game/tools/songeditor/song_phase_display.h"
#include "game/tools/songeditor/song_tool_button.h"

namespace tavrolo {

SongEditor::SongEditor()
    : playBar(std::make_unique<SongMiniTimeBar>(*this)),
      timeTrack(std::make_unique<EventTimeTrack>(*this)),
      toolBox(std::make_unique<EventToolBox>()),
      phaseBar(std::make_unique<SongPhaseDisplay>()) {}

SongEditor::~SongEditor() = default;

void SongEditor::SetActive(bool value) {
    active = value;
    if (active) Reset();
}

void SongEditor::Rebuild() {
    playBar->Build();
    timeTrack->Build();
    toolBox->Build();
    phaseBar->Build();
}

void SongEditor::Reset() {
    playBar->Reset();
    timeTrack->RebuildStrips();
    toolBox->Reset();
    phaseBar->Reset();
}

void SongEditor::Clear() {
    timeTrack->Clear();
    toolBox->Clear();
    for (const auto& button : buttons) button->ReleaseTextures();
    buttons.clear();
}

void SongEditor::Update(float dt) {
    if (!active) return;
    HandleInput(dt);
    playBar->Update();
    timeTrack->Update();
}

void SongEditor::HandleInput(float dt) {
    if (InputController::Instance().GetValue(GameAction::kSongEditorPlayStop) != 0) {
        stopped ? Play() : Pause();
        return;
    }
    playBar->HandleInput();
    timeTrack->HandleInput(dt);
    toolBox->HandleInput();
    phaseBar->HandleInput();
    for (const auto& button : buttons) button->HandleInput();
}

void SongEditor::Render() {
    if (!active) return;
    playBar->Render();
    timeTrack->Render();
    toolBox->Render();
    phaseBar->Render();
    for (const auto& button : buttons) button->Render();
}

void SongEditor::Play() {
    stopped = false;
    Song::Instance().SetPaused(false);
}

void SongEditor::Pause() {
    stopped = true;
    Song::Instance().SetPaused(true);
}

void SongEditor::SeekTo(float time) {
    stopped = true;
    Song& song = Song::Instance();
    song.ResetEvents();
    song.Seek(time);
    song.SetPaused(true);
}

std::unique_ptr<SongEvent> SongEditor::CreateToolBoxEvent() const {
    return toolBox->CreateEvent();
}

SongToolButton& SongEditor::AddButton(std::unique_ptr<SongToolButton> button) {
    return *buttons.emplace_back(std::move(button));
}

}  // namespace tavrolo
