#pragma once

#include <array>

#include "game/services/rules/game_types.h"

namespace tavrolo {

struct CareerSong {
    const char* file;
    const char* level;
    /// Set for the finales of the first and the last stage.
    bool flag;
    /// Which of the map's three stages the song lies on.
    int stage;
};

/// The songs of the career, in the order in which they open.
struct CareerSetup {
    static constexpr std::array<CareerSong, kMaxSongs> kSongs = {{
        {"angels.wav", "TR1", false, 0},
        {"watchherdance.wav", "TR1", false, 0},
        {"endofourshow.wav", "TR1", false, 0},
        {"dancenow.wav", "HS1", false, 0},
        {"iamtheguard.wav", "AS1", false, 0},
        {"nothingleft2say.wav", "TR1", true, 0},
        {"whenthenightfalls.wav", "TR1", false, 1},
        {"nostarshine.wav", "TR1", false, 1},
        {"everybodyindahouse.wav", "TR1", false, 1},
        {"bollywood.wav", "TR1", false, 1},
        {"united.wav", "TR1", false, 1},
        {"itsalright.wav", "AS2", false, 1},
        {"voicesonthedancefloor.wav", "HS2", false, 1},
        {"yourtherainbow.wav", "ST3", false, 2},
        {"mothersbeaware.wav", "TU3", false, 2},
        {"pumpthebeat.wav", "TR1", false, 2},
        {"queenofdrama.wav", "TR1", false, 2},
        {"shakeandmove.wav", "AS3", false, 2},
        {"spanishlullaby.wav", "HS3", false, 2},
        {"takecareofthisworld.wav", "TS3", true, 2},
    }};

    /// Each stage's last song, which opens once the stage's other songs are crowned.
    static constexpr std::array<int, 3> kFinales = {5, 12, 19};
};

}  // namespace tavrolo
