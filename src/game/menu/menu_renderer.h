#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture.h"
#include "game/menu/layout/transform_2d.h"
#include "game/menu/layout/units.h"

namespace orvandel {
class RichText;
}

namespace tavrolo {

/// Top left, top right, bottom right, bottom left.
using UQuad = std::array<UVector2, 4>;
using PixelQuad = std::array<Vector2, 4>;

/// The corners of a rectangle, as positions or as texture coordinates.
constexpr PixelQuad CornersOf(const FloatRect& rect) {
    return {{{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}}};
}

/// In pixels; nothing for null.
inline UVector2 GetTextureSize(const Texture* texture) {
    return {texture ? texture->GetSize() : Vector2(), Unit::PixelX};
}

/// What items draw through. Positions pass through the current transform, and colours are modulated by the current
/// colour and opacity. Texts are only placed: their size and colour are in their mark-up.
///
/// Shapes show from both sides. Blending is the caller's; inside `Menu::Draw` it is on. Nothing here allocates.
class MenuRenderer {
public:
    enum class Fill { Solid, Outline };

    /// The colour is not part of it: whoever pushes one pops it.
    struct State {
        int transformDepth, opacityDepth;
    };

    /// Loads the shared rule and shade pictures, which it holds for as long as it lives.
    MenuRenderer();

    /// The pushed matrix acts before the current one, or in its place.
    void PushTransform(const Matrix3x3& matrix, bool replace = false);
    void PopTransform() { transforms.Pop(); }
    void PushOpacity(float opacity, bool replace = false);
    void PopOpacity() { opacities.Pop(); }
    /// Colours do not combine: the latest holds, so a push replaces whether it is asked to or not.
    void PushColor(const ColorF& color, bool /*replace*/ = false) { colors.Push(color); }
    void PopColor() { colors.Pop(); }
    State SaveState() const { return {transforms.depth, opacities.depth}; }
    void RestoreState(const State& state);
    /// Darkens everything; it leaves the alpha channel alone.
    void SetGlobalAlpha(float value) { globalAlpha = value; }

    const Matrix3x3& GetTransform() const { return transforms.Top(); }
    Vector2 GetScale() const { return GetScale2D(GetTransform()); }
    ColorF ModulateColor(const ColorF& color) const;
    Vector2 TransformPoint(const Vector2& pixel) const { return TransformPoint2D(GetTransform(), pixel); }
    /// From where the top left corner goes to where the bottom right one does.
    FloatRect TransformRect(const FloatRect& pixels) const;

    void DrawTextInRect(const URect& rect, std::string_view markup) const;
    void DrawTextAt(const URect& rect, const RichText& text) const;

    /// At the texture's own size in pixels.
    void DrawTexture(const UVector2& position, Texture* texture, const ColorF& color = ColorF::kWhite,
                     const QuadTexCoords& texCoords = kWholeTexture) const;
    void DrawImage(const URect& rect, Texture* texture, const ColorF& color = ColorF::kWhite,
                   const QuadTexCoords& texCoords = kWholeTexture) const;
    void DrawGradientImage(const URect& rect, Texture* texture, const QuadColors& cornerColors) const;
    void DrawRect(const URect& rect, const ColorF& color, Fill fill = Fill::Solid) const;
    void DrawQuad(const UQuad& corners, const ColorF& color, Fill fill = Fill::Solid) const;
    void DrawTexturedQuad(const UQuad& corners, Texture* texture, const ColorF& color,
                          const QuadTexCoords& texCoords = kWholeTexture) const;
    void DrawTexturedTriangle(const std::array<UVector2, 3>& corners, Texture* texture, const ColorF& color,
                              const std::array<Vector2, 3>& texCoords) const;
    void DrawColouredQuad(const PixelQuad& corners, Color32 color, Texture* texture) const;

private:
    /// Pushes beyond its capacity are counted but have no effect, so they still pair with their pops.
    template <class T>
    struct Stack {
        static constexpr int kCapacity = 128;

        explicit Stack(const T& bottom) { entries[0] = bottom; }
        const T& Top() const { return entries[std::min(depth, kCapacity - 1)]; }
        void Push(const T& value) {
            if (++depth < kCapacity) entries[depth] = value;
        }
        void Pop() { depth = std::max(depth - 1, 0); }

        std::array<T, kCapacity> entries{};
        int depth = 0;
    };

    QuadColors Modulated(const ColorF& color) const { return SameColor(Color32(ModulateColor(color))); }
    void Submit(const PixelQuad& corners, const QuadColors& cornerColors, Texture* texture,
                const QuadTexCoords& texCoords, Fill fill = Fill::Solid) const;

    Stack<Matrix3x3> transforms{Matrix3x3()};
    Stack<float> opacities{1};
    Stack<ColorF> colors{ColorF::kWhite};
    // Held so that what decorates a menu with them finds them loaded; nothing here draws them.
    Ref<Texture> lineTexture, gradientTexture;
    float globalAlpha = 1;
};

}  // namespace tavrolo
