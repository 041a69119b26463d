#include "game/tools/songeditor/song_mini_time_bar.h"

#include <algorithm>
#include <cmath>

#include "game/services/song/song.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/editor_look.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/song_bars.h"
#include "game/tools/songeditor/song_editor.h"

namespace tavrolo {
namespace {

using namespace editor_look;

constexpr float kAboveBottom = 90;
constexpr float kTickHeight = 4;
constexpr float kSecondsPerMinute = 60;

}  // namespace

FloatRect SongMiniTimeBar::GetInner() const {
    return Grown(area, -1);
}

void SongMiniTimeBar::Update() {
    area = song_bars::LayOut(kAboveBottom);
}

float SongMiniTimeBar::TimeToX(float time) const {
    return song_bars::TimeToX(GetInner(), time);
}

void SongMiniTimeBar::HandleInput() {
    using namespace editor_input;
    // The mouse already comes in back-buffer pixels.
    const Vector2 mouse = MousePosition();
    const FloatRect inner = GetInner();
    if (WentDown(MouseButton::Left) && inner.Contains(mouse)) {
        editor.Pause();
        dragging = true;
    }
    if (!dragging) return;
    if (WentUp(MouseButton::Left)) dragging = false;
    const float along = std::clamp((mouse.x - inner.x) / inner.width, 0.0f, 1.0f);
    editor.SeekTo(Song::Instance().GetMusicLength() * along);
}

void SongMiniTimeBar::Render() const {
    const Song& song = Song::Instance();
    const FloatRect inner = GetInner();
    Fill(area, kPanelLight);
    Outline(area, Color32::kWhite);

    const float length = song.GetMusicLength();
    const float now = EventTimeTrack::GetStartTime();
    if (length > 0) {
        const auto tickOf = [&](const SongEvent& event) {
            return FloatRect{TimeToX(event.time - event.lead), inner.y + 4 + 6 * static_cast<float>(event.track),
                             event.duration / length * inner.width - 1, kTickHeight};
        };
        for (const SongEvent* event : song.GetEvents()) {
            const FloatRect tick = tickOf(*event);
            Fill(tick, event->highlighted ? kMarked : kStep);
            Outline(tick, Color32::kBlack);
        }
        for (const EventStrip* strip : editor.GetTimeTrack().GetSelection()) Fill(tickOf(strip->GetEvent()), kChosen);
        Fill({TimeToX(now) - 1, inner.y, 2, song_bars::kHeight}, kPlayLine);
    }

    const float minutes = std::floor(now / kSecondsPerMinute);
    const String clock =
        String::CreateFormatted("%01d:%06.3f", static_cast<int>(minutes), now - kSecondsPerMinute * minutes);
    const String line = String::CreateFormatted("%s - %0.3f/%0.3fs (%s)", clock.CStr(), now, length,
                                                editor.IsStopped() ? "Stopped" : "Playing");
    DrawShadowedText(line, inner.x + 2, inner.y + inner.height + 4, inner.width, inner.height);
}

}  // namespace tavrolo
