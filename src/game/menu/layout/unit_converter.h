#pragma once

#include <cstdint>

#include "engine/foundation/math/vector.h"
#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// What a length on screen is counted in. Units come in pairs, the horizontal one first.
enum class Unit : std::uint8_t {
    PixelX,    ///< "px"
    PixelY,    ///< "py"
    VirtualX,  ///< "vx": a pixel of the reference screen. Like "vy" it goes by the height, so narrow screens crop.
    VirtualY,  ///< "vy"
    ScreenX,   ///< "fx": a percent of the screen
    ScreenY,   ///< "fy"
    ParentX,   ///< "%x": a percent of the enclosing `UnitFrame`
    ParentY,   ///< "%y"
    LocalX,    ///< "lx": a percent of the current `UnitFrame`
    LocalY,    ///< "ly"
    PlainX,    ///< "ux": a plain number
    PlainY,    ///< "uy"
};

inline constexpr Vector2 kReferenceScreenSize{1024, 576};

/// Knows how many pixels each unit is worth. Until it is initialised, the screen is taken to be the reference screen.
class UnitConverter : public Singleton<UnitConverter> {
public:
    /// Measures the back buffer. Call it before other threads build menus.
    void Initialize();
    void SetScreenSize(const Vector2& pixels) { screenSize = pixels; }
    const Vector2& GetScreenSize() const { return screenSize; }

    /// Pixels per unit. Where the calling thread has no frame open, the screen stands in for it.
    float GetScale(Unit unit) const;

private:
    Vector2 screenSize = kReferenceScreenSize;
};

struct UVector2;

/// For its scope, makes `size` what "lx" and "ly" refer to, and the frame around it what "%x" and "%y" refer to.
/// Each thread has frames of its own, so one may build a menu while another draws.
class UnitFrame : NonCopyable {
public:
    [[nodiscard]] explicit UnitFrame(const UVector2& size);
    ~UnitFrame();

    /// In pixels.
    const Vector2& GetSize() const { return pixels; }

private:
    friend class UnitConverter;

    const UnitFrame* outer;
    Vector2 pixels;
};

}  // namespace tavrolo
