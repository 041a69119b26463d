#include "game/dance/judging/input_event.h"

#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "game/services/song/song.h"

namespace tavrolo {

void InputEvent::Reset() {
    SongEvent::Reset();
    attempts.fill({});
}

void InputEvent::DebugDraw(const FloatRect& rect) const {
    if (icon) DrawTexturedRect(rect.x, rect.y, kIconSize, kIconSize, Color32::kWhite, icon.Get());
}

void InputEvent::SetIcon(std::string_view path) {
    icon = TextureManager::Instance().LoadTextureOrMissing(path);
}

void InputEvent::RecordResult(int player, Result result) {
    const Song& song = Song::Instance();
    attempts[player].result = result;
    attempts[player].time = song.GetInputClock();
    song.Broadcast({this, InputEventMessage::Kind::Judged, PlayerBit(player)});
}

void InputEvent::SendHoldTick(int player, float dt) const {
    Song::Instance().Broadcast({this, InputEventMessage::Kind::HoldTick, PlayerBit(player), Variant(dt)});
}

}  // namespace tavrolo
