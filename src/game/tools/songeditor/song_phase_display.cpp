#include "game/tools/songeditor/song_phase_display.h"

#include <algorithm>

#include "game/services/song/song.h"
#include "game/services/song/song_list.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/editor_look.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/song_bars.h"

namespace tavrolo {
namespace {

using namespace editor_look;

constexpr float kAboveBottom = 50;
// The phase names cast their shadows down and to the left.
constexpr Vector2 kShadow{-1, 1};

}  // namespace

FloatRect SongPhaseDisplay::GetInner() const {
    return Grown(area, -1);
}

void SongPhaseDisplay::Build() {
    area = song_bars::LayOut(kAboveBottom);
    chosen = 0;
}

float SongPhaseDisplay::TimeToX(float time) const {
    return song_bars::TimeToX(GetInner(), time);
}

void SongPhaseDisplay::HandleInput() {
    using namespace editor_input;
    const Vector2 mouse = MousePosition();
    if (!area.Contains(mouse)) return;
    if (WentDown(MouseButton::Right)) chosen = (chosen + 1) % kSongPhaseCount;
    if (WentDown(MouseButton::Left)) {
        const FloatRect inner = GetInner();
        SetChosenStart(std::clamp((mouse.x - inner.x) / inner.width, 0.0f, 1.0f) * Song::Instance().GetMusicLength());
    }
}

void SongPhaseDisplay::SetChosenStart(float time) const {
    SongDescription& record = Song::Instance().GetRecord();
    record.phaseStartTimes[chosen] = time;
    for (SongDescription& listed : SongList::Instance().GetSettings().songs) {
        if (listed.name == record.name) listed.phaseStartTimes[chosen] = time;
    }
}

void SongPhaseDisplay::Render() const {
    const Song& song = Song::Instance();
    const FloatRect inner = GetInner();
    const float length = song.GetMusicLength();
    const auto& starts = song.GetRecord().phaseStartTimes;
    Fill(area, kPanelLight);
    Outline(area, Color32::kWhite);

    for (int i = 0; i < kSongPhaseCount; ++i) {
        const float start = starts[i];
        // A song without music has no length to lay the phases on.
        if (start < 0 || !(length > 0)) continue;
        float end = length;
        for (const float other : starts) {
            if (other >= 0 && other > start && other < length) end = std::min(end, other);
        }
        Fill({TimeToX(start) - 1, inner.y, (end - start) / length * inner.width - 1, 19}, kPhases[i].color);
        DrawShadowedText(kPhases[i].name, TimeToX(start) + 5, inner.y + 4, inner.width, inner.height, kShadow);
    }
    DrawShadowedText(kPhases[chosen].name, inner.x + 5, inner.y + inner.height + 5, inner.width, inner.height, kShadow);
    if (length > 0) Fill({TimeToX(EventTimeTrack::GetStartTime()) - 1, inner.y, 2, song_bars::kHeight}, kPlayLine);
}

}  // namespace tavrolo
