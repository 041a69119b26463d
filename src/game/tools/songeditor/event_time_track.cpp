#include "game/tools/songeditor/event_time_track.h"

#include <algorithm>
#include <cmath>

#include "engine/render/device/render_device.h"
#include "game/services/song/song.h"
#include "game/tools/songeditor/copy_paste_buffer.h"
#include "game/tools/songeditor/editor_look.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/half_beats.h"
#include "game/tools/songeditor/song_editor.h"

namespace tavrolo {
namespace {

using namespace editor_look;

constexpr float kSideMargin = 10;
constexpr float kAboveBottom = 180;
constexpr float kHeight = 80;
constexpr float kGhostTop = 10;
constexpr float kGhostHeight = 25;
constexpr float kLanePitch = 33;
constexpr int kBeatsPerBar = 4;
/// Only the selection's first value counts as the earliest, so an equal later one leaves it.
constexpr float kLatestStart = 10000;
constexpr float kShortestHoldInBeats = 1.1f;

}  // namespace

EventTimeTrack::EventTimeTrack(SongEditor& editor)
    : editor(editor), clipboard(std::make_unique<CopyPasteBuffer>(*this)) {}

EventTimeTrack::~EventTimeTrack() = default;

float EventTimeTrack::GetStartTime() {
    return Song::Instance().GetTime();
}

float EventTimeTrack::TimeToX(float time) const {
    return (time - GetStartTime()) / window * inner.width + inner.x;
}

float EventTimeTrack::DurationToWidth(float duration) const {
    return duration / window * inner.width;
}

void EventTimeTrack::LayOut() {
    const RenderDevice& device = RenderDevice::Instance();
    const auto width = static_cast<float>(device.GetWidth());
    const auto height = static_cast<float>(device.GetHeight());
    area = {kSideMargin, height - kAboveBottom, width - 2 * kSideMargin, kHeight};
    inner = {area.x + kLabelMargin, area.y, area.width - kLabelMargin, area.height};
}

void EventTimeTrack::AddStrips() {
    const Song& song = Song::Instance();
    for (int index = 0; index < song.GetEventCount(); ++index) {
        if (SongEvent* event = song.GetEvent(index)) strips.push_back(std::make_unique<EventStrip>(*this, *event));
    }
}

void EventTimeTrack::Build() {
    ClearSelection();
    LayOut();
    AddStrips();
}

void EventTimeTrack::RebuildStrips() {
    ClearSelection();
    strips.clear();
    AddStrips();
}

void EventTimeTrack::Clear() {
    clipboard->Clear();
    ClearSelection();
    strips.clear();
}

void EventTimeTrack::Update() {
    for (const auto& strip : strips) strip->Update();
}

void EventTimeTrack::AddToSelection(EventStrip* strip) {
    if (!IsSelected(strip)) selection.push_back(strip);
}

void EventTimeTrack::RemoveFromSelection(EventStrip* strip) {
    std::erase(selection, strip);
}

bool EventTimeTrack::IsSelected(const EventStrip* strip) const {
    return std::ranges::find(selection, strip) != selection.end();
}

bool EventTimeTrack::SelectionInOneLane() const {
    if (selection.empty()) return false;
    const int lane = selection.front()->GetEvent().track;
    return std::ranges::all_of(selection, [&](const EventStrip* strip) { return strip->GetEvent().track == lane; });
}

void EventTimeTrack::SelectRange(const EventStrip& clicked) {
    if (selection.empty()) return;
    float first = kLatestStart;
    float lastEnd = 0;
    const auto widen = [&](const SongEvent& event) {
        if (event.time < first) first = event.time;
        lastEnd = std::max(lastEnd, event.time + event.duration);
    };
    for (const EventStrip* strip : selection) widen(strip->GetEvent());
    widen(clicked.GetEvent());

    const int lane = clicked.GetEvent().track;
    const bool oneLane = SelectionInOneLane() && selection.front()->GetEvent().track == lane;
    for (const auto& strip : strips) {
        const SongEvent& event = strip->GetEvent();
        if (oneLane && event.track != lane) continue;
        if (first <= event.time && event.time < lastEnd) AddToSelection(strip.get());
    }
}

void EventTimeTrack::DeleteSelected() {
    if (selection.empty()) return;
    Song& song = Song::Instance();
    for (EventStrip* strip : selection) {
        const auto found = std::ranges::find(strips, strip, &std::unique_ptr<EventStrip>::get);
        if (found == strips.end()) continue;
        SongEvent& event = strip->GetEvent();
        strips.erase(found);
        song.RemoveEvent(&event);
    }
    ClearSelection();
    editor.Reset();
}

void EventTimeTrack::SnapSelectionToHalfBeats() {
    const float secondsPerBeat = Song::Instance().GetSecondsPerBeat();
    if (!(secondsPerBeat > 0) || selection.empty()) return;
    for (const EventStrip* strip : selection) {
        SongEvent& event = strip->GetEvent();
        event.time = half_beats::SnapEvent(event.time, secondsPerBeat);
    }
    FollowSongOrder();
    editor.Reset();
}

void EventTimeTrack::NormalizeShortEvents() {
    const Song& song = Song::Instance();
    const float secondsPerBeat = song.GetSecondsPerBeat();
    for (SongEvent* event : song.GetEvents()) {
        if (event->duration < kShortestHoldInBeats * secondsPerBeat) event->duration = 0.5f * secondsPerBeat;
    }
    editor.Reset();
}

void EventTimeTrack::FollowSongOrder() {
    Song& song = Song::Instance();
    song.SortEvents();
    song.ReindexEvents();
    const std::vector<SongEvent*>& events = song.GetEvents();
    const auto placeOf = [&](const std::unique_ptr<EventStrip>& strip) {
        return std::ranges::find(events, &strip->GetEvent()) - events.begin();
    };
    std::ranges::stable_sort(strips, {}, placeOf);
}

float EventTimeTrack::BandWidth() const {
    return DurationToWidth(cursorTime - dragStartTime);
}

void EventTimeTrack::Render() const {
    clipboard->Render();
    Fill(area, Color32::kWhite);
    Fill(Grown(area, -1), kPanel);
    DrawBeatGrid();
    for (const auto& strip : strips) strip->Render();
    for (const EventStrip* strip : selection) strip->DrawSelection();
    DrawDrags();

    Fill({inner.x, area.y, 2, area.height}, kPlayLine);
    Fill({TimeToX(cursorTime) - 1, area.y, 3, area.height}, kCursorLine);
    Outline(area, Color32::kWhite);
    Outline(Grown(area, -1), Color32::kWhite);
    DrawTexts();
}

void EventTimeTrack::DrawBeatGrid() const {
    const Song& song = Song::Instance();
    const float beatsPerMinute = song.GetRecord().beatsPerMinute;
    if (!(beatsPerMinute > 0)) return;
    const float secondsPerBeat = 60 / beatsPerMinute;
    const float length = song.GetMusicLength();
    // Beats before the label column cannot show, so the count starts just before it.
    const float earliest = GetStartTime() - kLabelMargin / inner.width * window;
    for (auto k = static_cast<int>(std::max(0.0f, std::floor(earliest / secondsPerBeat) - 1));
         static_cast<float>(k) * secondsPerBeat < length; ++k) {
        const float x = TimeToX(static_cast<float>(k) * secondsPerBeat);
        if (x + 1 >= area.Right()) break;
        if (area.x >= x) continue;
        const bool bar = k % kBeatsPerBar == 0;
        Fill({x, area.y + 1, bar ? 3.0f : 1.0f, area.height - 2}, bar ? kBarLine : kBeatLine);
    }
}

void EventTimeTrack::DrawDrags() const {
    const auto drawBand = [](FloatRect band) {
        if (band.width < 0) {
            band.x += band.width;
            band.width = -band.width;
        }
        Fill(band, kChosen);
        Outline(band, kGhostFrame);
    };
    if (creating) {
        const float y = area.y + kGhostTop + (laneUnderMouse == 1 ? kLanePitch : 0);
        drawBand({TimeToX(dragStartTime), y, BandWidth(), kGhostHeight});
    }
    if (banding) {
        const float lo = std::min(dragStartTime, cursorTime);
        const float hi = std::max(dragStartTime, cursorTime);
        for (const auto& strip : strips) {
            const SongEvent& event = strip->GetEvent();
            if (lo <= event.time + event.duration && hi > event.time) strip->DrawSelection();
        }
        drawBand({TimeToX(dragStartTime), area.y + 1, BandWidth(), area.height - 2});
    }
}

void EventTimeTrack::DrawTexts() const {
    const float x = area.x + 5;
    DrawShadowedText(snapping ? "<S>: Snap To Beat: ON" : "<S>: Snap To Beat: OFF", x, area.y - 20, area.width,
                     area.height);
    DrawShadowedText(String::CreateFormatted("<Up> <Down>: Adjust Time Window Size (%0.1fsec)", window), x, area.y - 40,
                     area.width, area.height);
    for (int i = 0; i < std::ssize(selection); ++i) {
        const String line = String::CreateFormatted(":%d: %s", i, selection[i]->GetEvent().GetName().CStr());
        DrawShadowedText(line, 400, 30 + 20 * static_cast<float>(i), area.width, area.height);
    }
}

}  // namespace tavrolo
