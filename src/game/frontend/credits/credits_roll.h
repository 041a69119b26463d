#pragma once

#include <functional>

#include "engine/render/resources/texture.h"
#include "engine/text/rich_text.h"
#include "game/frontend/credits/credits_state_settings.h"

namespace tavrolo {

/// The rising column of the credits, and the pictures beside it. A line that reads "[image <logo>" shows that logo.
class CreditsRoll {
public:
    /// Everything starts below the screen.
    CreditsRoll(const CreditsStateSettings& settings, const Vector2& screen);

    void Update(float dt);
    void Draw() const;

    /// True once every line that is drawn has left the screen. The last one never is.
    bool HasEnded() const { return firstVisible + 1 >= lines.size(); }

    /// Where the logos that are drawn now stand, in pixels.
    std::vector<FloatRect> GetLogoAreas() const;

private:
    struct Line {
        RichTextHandle text;  // Null in a logo's line.
        Ref<Texture> logo;
        float y = 0;
        float height = 0;  // A logo's line leaves the screen with its logo.
    };

    struct Picture {
        Ref<Texture> texture;
        FloatRect area;
        bool active = false;  // Rising; once above the screen it stays where it is.
    };

    void AddLine(const String& text, float spacing, const Vector2& screen);
    /// From the first visible line: at most a screenful, and never the last.
    void StartPicture();
    void ForEachDrawnLine(const std::function<void(const Line&)>& visit) const;

    float textSpeed;
    float pictureSpeed;
    float left;
    std::vector<Line> lines;
    std::vector<Picture> pictures;
    std::size_t firstVisible = 0;
    std::size_t nextPicture = 0;
    bool pictureDue = true;
};

}  // namespace tavrolo
