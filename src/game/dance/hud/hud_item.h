#pragma once

#include <string_view>

#include "engine/data/object/serializer.h"
#include "game/menu/menu_item.h"
#include "game/menu/menu_renderer.h"

namespace tavrolo {

/// Base of the items of the `Hud`. Their owners write values into them, and they only show those. For them
/// `ResetEffects` means going back to the start of a song. They draw their pictures pixel for pixel.
class HudItem : public MenuItem {
public:
    /// These two draw nothing for a null texture.
    static void DrawCentered(MenuRenderer& renderer, Texture* texture, const UVector2& centre, const ColorF& color,
                             float scale = 1);
    static void DrawInRect(MenuRenderer& renderer, Texture* texture, const UVector2& centre, const ColorF& color,
                           const UVector2& size);
    /// Turned about its centre, in radians.
    static void DrawRotated(MenuRenderer& renderer, Texture* texture, const UVector2& centre, const ColorF& color,
                            float angle, float scale = 1);

    /// Draws the part of a gauge's picture that lies left of a slanted edge. The four places are fractions of its
    /// width.
    struct Wedge {
        float topLeft, topRight, bottomRight, bottomLeft;
    };
    static void DrawWedge(MenuRenderer& renderer, Texture& texture, const UVector2& topLeft, const ColorF& color,
                          const Wedge& wedge);

protected:
    static constexpr ColorF White(float alpha) { return ColorF::kWhite.WithAlpha(alpha); }
    /// The palette's red and lime, the two ends of a gauge.
    static constexpr ColorF kGaugeRed = ColorF(255, 61, 85), kGaugeLime = ColorF(143, 232, 74);

    /// From below "[CP]/Hud/". Never null: a missing picture is reported.
    static Ref<Texture> LoadPicture(std::string_view path);

    template <class Value>
    static void SerializeInGroup(Serializer& serializer, std::string_view name, Value& value) {
        const Serializer::Group group(serializer, name);
        value.Serialize(serializer);
    }
};

/// A plain rectangle.
class HudCanvas : public HudItem {
public:
    HudCanvas() { SetSize(PPoint(50, 50)); }

    void Serialize(Serializer& serializer) override;
    void Draw(MenuRenderer& renderer) override { renderer.DrawRect(GetLocalArea(), color); }

    ColorF color = ColorF::kRed;
};

}  // namespace tavrolo
