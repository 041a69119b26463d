#include "game/tools/songeditor/song_editor_host.h"

#include "engine/data/settings/settings.h"
#include "engine/input/input_controller.h"
#include "engine/render/device/render_device.h"
#include "game/services/input/game_action.h"
#include "game/services/song/song.h"
#include "game/tools/songeditor/copy_paste_buffer.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/song_editor.h"
#include "game/tools/songeditor/song_tool_button.h"

namespace tavrolo {
namespace {

constexpr const char* kEnabledSetting = "Debug/SongEditor/enabled";
constexpr const char* kButtonFolder = "[CP]/SongEditor/";
constexpr float kButtonWidth = 40;
constexpr float kButtonHeight = 32;
constexpr float kButtonGap = 6;
/// The row of buttons ends where the palette does, just above the time track.
constexpr float kButtonsRight = 30;
constexpr float kButtonsAboveBottom = 222;

SongEditor& Editor() {
    return SongEditor::Instance();
}

struct ButtonKind {
    const char* normal;
    const char* active;
    SongToolButton::Action action;
};

// The play button shows what it would do: play while the editor holds the song, pause while it plays.
constexpr ButtonKind kButtons[] = {
    {"play_off", "pause_off",
     [](SongEditor& editor, SongToolButton&) { editor.IsStopped() ? editor.Play() : editor.Pause(); }},
    {"snap_off", "snap_on", [](SongEditor& editor, SongToolButton&) { editor.GetTimeTrack().ToggleSnapping(); }},
    {"copy_off", "copy_off", [](SongEditor& editor, SongToolButton&) { editor.GetTimeTrack().GetClipboard().Copy(); }},
    {"paste_off", "paste_off",
     [](SongEditor& editor, SongToolButton&) {
         editor.GetTimeTrack().ClearSelection();
         editor.GetTimeTrack().GetClipboard().Paste();
     }},
    {"delete_off", "delete_off", [](SongEditor& editor, SongToolButton&) { editor.GetTimeTrack().DeleteSelected(); }},
};
constexpr int kPlayButton = 0;
constexpr int kSnapButton = 1;

String ButtonPicture(const char* name) {
    return String(kButtonFolder) + name + ".tga";
}

}  // namespace

void RegisterSongEditorClasses() {
    SongEditor::Instance();
    SetDanceTool(&SongEditorHost::Instance());
}

SongEditorHost::~SongEditorHost() {
    if (GetDanceTool() == this) SetDanceTool(nullptr);
}

bool SongEditorHost::IsOpen() const {
    return SongEditor::Instance().IsActive();
}

void SongEditorHost::OnDanceStart() {
    SongEditor& editor = Editor();
    editor.Clear();
    editor.Rebuild();
    CreateButtons();
    Song::Instance().hooks.createEvent = [] { return SongEditor::Instance().CreateToolBoxEvent(); };
}

void SongEditorHost::CreateButtons() {
    SongEditor& editor = Editor();
    for (const ButtonKind& kind : kButtons) {
        auto button = std::make_unique<SongToolButton>(editor, FloatRect{0, 0, kButtonWidth, kButtonHeight});
        button->SetTextures(ButtonPicture(kind.normal), ButtonPicture(kind.active));
        button->SetAction(kind.action);
        editor.AddButton(std::move(button));
    }
}

bool SongEditorHost::Update(float dt) {
    const bool enabled = Settings::Instance().GetBool(kEnabledSetting);
    if (enabled && InputController::Instance().GetValue(GameAction::kSongEditorActivate) != 0) {
        // The frame that opens or closes the editor gives it no input.
        IsOpen() ? Close() : Open();
        return IsOpen();
    }
    if (!IsOpen()) return false;
    UpdateButtons();
    Editor().Update(dt);
    return true;
}

void SongEditorHost::Open() {
    SongEditor& editor = Editor();
    editor.SetActive(true);
    // The editor starts out agreeing with the song.
    Song::Instance().IsPaused() ? editor.Pause() : editor.Play();
}

void SongEditorHost::Close() {
    if (!IsOpen()) return;
    SongEditor& editor = Editor();
    // A drag that the closing cuts short must still leave the steps where the dance can find them.
    editor.GetTimeTrack().FinishEdits();
    editor.SetActive(false);
    Song& song = Song::Instance();
    // Edited events may have moved past the song's clock, or back before it: all of them start over from here. Music
    // that has ended or gone is left alone.
    if (song.IsMusicPlaying()) {
        const float now = song.GetTime();
        song.ResetEvents();
        song.Seek(now);
    }
    if (song.IsPaused()) editor.Play();
}

void SongEditorHost::OnDanceEnd() {
    Close();
    Editor().Clear();
    Song::Instance().hooks.createEvent = {};
}

void SongEditorHost::UpdateButtons() const {
    const SongEditor& editor = Editor();
    const RenderDevice& device = RenderDevice::Instance();
    const auto& buttons = editor.GetButtons();
    const auto count = static_cast<float>(buttons.size());
    float x = static_cast<float>(device.GetWidth()) - kButtonsRight - count * kButtonWidth - (count - 1) * kButtonGap;
    const float y = static_cast<float>(device.GetHeight()) - kButtonsAboveBottom;
    for (const auto& button : buttons) {
        button->SetRect({x, y, kButtonWidth, kButtonHeight});
        x += kButtonWidth + kButtonGap;
    }
    if (buttons.size() == std::size(kButtons)) {
        buttons[kPlayButton]->SetToggled(!editor.IsStopped());
        buttons[kSnapButton]->SetToggled(editor.GetTimeTrack().IsSnapping());
    }
}

void SongEditorHost::Render() {
    Editor().Render();
}

}  // namespace tavrolo
