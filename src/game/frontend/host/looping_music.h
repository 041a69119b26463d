#pragma once

#include "engine/data/messages/message_listener.h"
#include "game/services/audio/audio_stream.h"

namespace tavrolo {

/// Music that plays without end behind the menus. While no file is open it is silent and ignores every call.
class LoopingMusic : public AudioStream {
public:
    /// From the beginning.
    void Play(float level);
    void SetLevel(float level) { SetVolumeLevels(level, level); }

    /// Pauses or resumes whenever the system's home menu comes or goes.
    void FollowHomeButton(MessageId id);
};

}  // namespace tavrolo
