#include "game/tools/songeditor/copy_paste_buffer.h"

#include "game/services/song/song.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/editor_look.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/song_editor.h"

namespace tavrolo {
namespace {

constexpr FloatRect kPanel{50, 50, 250, 150};
constexpr float kRowInset = 10;
constexpr float kRowTop = 5;
constexpr float kRowPitch = 22;
constexpr float kRowHeight = 20;
/// Only the first of equal starts counts as the earliest.
constexpr float kLatestStart = 10000;

}  // namespace

CopyPasteBuffer::CopyPasteBuffer(EventTimeTrack& track) : track(track) {}

CopyPasteBuffer::~CopyPasteBuffer() = default;

void CopyPasteBuffer::HandleInput() {
    using namespace editor_input;
    if (!IsControlHeld()) return;
    if (IsPressed(Key::C)) Copy();
    if (IsPressed(Key::X)) {
        Copy();
        track.DeleteSelected();
    }
    if (IsPressed(Key::V)) {
        track.ClearSelection();
        Paste();
    }
}

void CopyPasteBuffer::Copy() {
    if (track.GetSelection().empty()) return;
    Clear();
    for (const EventStrip* strip : track.GetSelection()) events.push_back(strip->GetEvent().Clone());
}

void CopyPasteBuffer::Paste() {
    if (events.empty()) return;
    float earliest = kLatestStart;
    float anchor = 0;
    for (const auto& event : events) {
        if (event->time - event->lead < earliest) {
            earliest = event->time - event->lead;
            anchor = event->time;
        }
    }

    Song& song = Song::Instance();
    for (const auto& event : events) {
        std::unique_ptr<SongEvent> pasted = event->Clone();
        pasted->SetName(song.MakeEventName());
        pasted->time = event->time - anchor + track.GetCursorTime();
        // A copy of a step that has been danced would keep its result, and be passed over.
        pasted->Reset();
        song.AppendEvent(std::move(pasted));
    }
    song.SortEvents();
    song.ReindexEvents();
    track.GetEditor().Reset();
}

void CopyPasteBuffer::Render() const {
    editor_look::Fill(kPanel, editor_look::kPanel);
    for (int i = 0; i < std::ssize(events); ++i) {
        const FloatRect row{kPanel.x + kRowInset, kPanel.y + kRowTop + kRowPitch * static_cast<float>(i),
                            kPanel.width - 2 * kRowInset, kRowHeight};
        editor_look::DrawShadowedText(events[i]->GetName(), row.x + 30, row.y + 5, row.width, row.height);
    }
}

}  // namespace tavrolo
