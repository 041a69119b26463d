#include "game/frontend/host/looping_music.h"

#include "engine/data/messages/message_server.h"

namespace tavrolo {

void LoopingMusic::Play(float level) {
    constexpr int kEndless = 0;

    if (!IsOpen()) return;
    SetLoopCount(kEndless);
    SetLevel(level);
    Start();
}

void LoopingMusic::FollowHomeButton(MessageId id) {
    if (!IsMessage(id, "Tavrolo/HomeButtonShow") && !IsMessage(id, "Tavrolo/HomeButtonHide")) return;
    if (IsOpen()) IsPaused() ? Resume() : Pause();
}

}  // namespace tavrolo
