#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "game/frontend/host/front_end_screen.h"

namespace tavrolo {

/// What the `FrontEndHost` puts in one of its slots.
struct ScreenKind {
    ScreenId id;
    /// For the state parameter "screen".
    const char* name;
    std::unique_ptr<FrontEndScreen> (*make)(FrontEndHost& host);
    /// 0 lets the dressing room show through.
    std::uint8_t backdropAlpha = 255;
};

/// Every screen of the game. A slot that has no row stays empty.
std::span<const ScreenKind> GetScreenTable();

}  // namespace tavrolo
