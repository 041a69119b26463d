#pragma once

#include <cstdint>

#include "engine/foundation/math/scalar.h"

namespace orvandel {

class Color32;

/// Components from 0 to 1; integers given to a constructor count from 0 to 255. Sums and scaling saturate.
struct ColorF {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr ColorF() = default;
    constexpr ColorF(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr ColorF(int r, int g, int b, int a = 255) : ColorF(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f) {}
    constexpr explicit ColorF(Color32 packed);

    constexpr void SetAlpha(float alpha) { a = alpha; }
    constexpr ColorF WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr void Saturate() { *this = Saturated(); }
    constexpr ColorF Saturated() const {
        return {ClampFloat(0, r, 1), ClampFloat(0, g, 1), ClampFloat(0, b, 1), ClampFloat(0, a, 1)};
    }

    constexpr ColorF operator*(float s) const { return ColorF(r * s, g * s, b * s, a * s).Saturated(); }
    constexpr ColorF operator+(const ColorF& c) const { return ColorF(r + c.r, g + c.g, b + c.b, a + c.a).Saturated(); }
    constexpr ColorF operator*(const ColorF& c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr bool operator==(const ColorF&) const = default;

    static const ColorF kWhite, kBlack, kRed, kGreen, kYellow;
};

inline constexpr ColorF ColorF::kWhite{1.0f, 1.0f, 1.0f};
inline constexpr ColorF ColorF::kBlack{0.0f, 0.0f, 0.0f};
inline constexpr ColorF ColorF::kRed{1.0f, 0.0f, 0.0f};
inline constexpr ColorF ColorF::kGreen{0.0f, 1.0f, 0.0f};
inline constexpr ColorF ColorF::kYellow{1.0f, 1.0f, 0.0f};

constexpr ColorF Lerp(const ColorF& from, const ColorF& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// Eight bits a component. It never converts to or from a bare integer, so the order of the bytes is always spelt
/// out: code and files use RGBA, vertices ARGB.
class Color32 {
public:
    constexpr Color32() = default;
    constexpr Color32(int r, int g, int b, int a = 255)
        : rgba(Byte(r) << 24 | Byte(g) << 16 | Byte(b) << 8 | Byte(a)) {}

    /// Clamps, then truncates.
    constexpr explicit Color32(const ColorF& color)
        : Color32(Quantize(color.r), Quantize(color.g), Quantize(color.b), Quantize(color.a)) {}

    static constexpr Color32 FromRgba(std::uint32_t value) {
        Color32 color;
        color.rgba = value;
        return color;
    }

    constexpr std::uint32_t ToRgba() const { return rgba; }
    constexpr std::uint32_t ToArgb() const { return rgba >> 8 | rgba << 24; }

    constexpr int R() const { return static_cast<int>(rgba >> 24); }
    constexpr int G() const { return static_cast<int>(rgba >> 16 & 0xFF); }
    constexpr int B() const { return static_cast<int>(rgba >> 8 & 0xFF); }
    constexpr int A() const { return static_cast<int>(rgba & 0xFF); }

    constexpr Color32 WithAlpha(int alpha) const { return {R(), G(), B(), alpha}; }

    constexpr bool operator==(const Color32&) const = default;

    static const Color32 kWhite, kBlack, kRed, kGreen, kBlue;

private:
    static constexpr std::uint32_t Byte(int value) { return static_cast<std::uint32_t>(ClampInt(value, 0, 255)); }
    static constexpr int Quantize(float value) { return TruncateToInt(value * 255); }

    std::uint32_t rgba = 0x000000FF;
};

inline constexpr Color32 Color32::kWhite{255, 255, 255};
inline constexpr Color32 Color32::kBlack{0, 0, 0};
inline constexpr Color32 Color32::kRed{255, 0, 0};
inline constexpr Color32 Color32::kGreen{0, 255, 0};
inline constexpr Color32 Color32::kBlue{0, 0, 255};

constexpr ColorF::ColorF(Color32 packed) : ColorF(packed.R(), packed.G(), packed.B(), packed.A()) {}

}  // namespace orvandel
