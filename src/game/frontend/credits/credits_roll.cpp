#include "game/frontend/credits/credits_roll.h"

#include <algorithm>

#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"

namespace tavrolo {
namespace {

constexpr const char* kLogos[] = {"Ripple", "Sinew", "Chime", "quenmar"};

constexpr std::size_t kMostLinesDrawn = 25;
constexpr std::size_t kLinesBetweenPictures = 15;

constexpr float kRightMargin = 100;
constexpr float kLayoutHeight = 30;
constexpr float kLogoHeight = 100;
constexpr float kGapAboveLogo = 50;

Ref<Texture> LoadLogo(const String& line) {
    for (const char* logo : kLogos) {
        if (line.FindNoCase(logo) < 0) continue;
        return TextureManager::Instance().LoadTextureOrMissing(
            String::CreateFormatted("[CP]/Menu/Credits/%s.tga", logo));
    }
    return nullptr;
}

}  // namespace

CreditsRoll::CreditsRoll(const CreditsStateSettings& settings, const Vector2& screen)
    : textSpeed(settings.textScrollSpeed),
      pictureSpeed(settings.imageScrollSpeed),
      left(screen.x * (screen.x / screen.y > 1.5f ? 0.3f : 0.25f)) {
    // A range that ends where it starts, or before, has no lines.
    for (unsigned id = settings.startIndex; id < settings.endIndex; ++id) {
        AddLine(TextManager::Instance().GetText(static_cast<int>(id)), static_cast<float>(settings.lineSpacing),
                screen);
    }
    for (const CreditsImageRow& row : settings.imageRows) {
        pictures.push_back({TextureManager::Instance().LoadTextureOrMissing(row.fileName),
                            {row.x, screen.y + row.height, row.width, row.height}});
    }
    if (!pictures.empty()) pictures.front().active = true;
}

// A logo's line keeps its place with a text of its own, which is not drawn; the logo takes up its own height.
void CreditsRoll::AddLine(const String& text, float spacing, const Vector2& screen) {
    Line line;
    const bool isLogo = text.StartsWith("[image ");
    RichTextHandle layout = TextDisplay::Instance().CreateText(isLogo ? String("---") : text);
    TextDisplay::Instance().LayoutText(*layout, screen.x - left - kRightMargin, kLayoutHeight);
    const float textHeight = layout->GetHeight();
    if (isLogo) {
        line.logo = LoadLogo(text);
        line.height = kLogoHeight;
    } else {
        line.text = std::move(layout);
        line.height = textHeight;
    }

    if (lines.empty()) {
        line.y = screen.y + textHeight;
    } else {
        const Line& above = lines.back();
        line.y = above.y + above.height + spacing + (above.text && !line.text ? kGapAboveLogo : 0);
    }
    lines.push_back(std::move(line));
}

void CreditsRoll::Update(float dt) {
    const float rise = textSpeed * dt;
    for (std::size_t i = firstVisible; i < lines.size(); ++i) {
        if (lines[i].y + lines[i].height + rise < 0) {
            ++firstVisible;
        } else {
            lines[i].y -= rise;
        }
    }

    for (Picture& picture : pictures) {
        if (!picture.active) continue;
        if (picture.area.y + picture.area.height < 0) {
            picture.active = false;
        } else {
            picture.area.y -= pictureSpeed * dt;
        }
    }
    StartPicture();
}

// One picture more every so many lines, the first with the first line.
void CreditsRoll::StartPicture() {
    if (firstVisible % kLinesBetweenPictures != 0) {
        pictureDue = true;
        return;
    }
    if (!pictureDue) return;
    if (nextPicture < pictures.size()) pictures[nextPicture++].active = true;
    pictureDue = false;
}

std::vector<FloatRect> CreditsRoll::GetLogoAreas() const {
    std::vector<FloatRect> areas;
    ForEachDrawnLine([&](const Line& line) {
        if (line.logo) areas.push_back({left, line.y, line.logo->GetSize().x, line.logo->GetSize().y});
    });
    return areas;
}

void CreditsRoll::ForEachDrawnLine(const std::function<void(const Line&)>& visit) const {
    for (std::size_t i = firstVisible; i + 1 < lines.size() && i < firstVisible + kMostLinesDrawn; ++i) visit(lines[i]);
}

void CreditsRoll::Draw() const {
    for (const auto& [texture, area, active] : pictures) {
        if (active) DrawTexturedRect(area.x, area.y, area.width, area.height, Color32::kWhite, texture.Get());
    }

    TextDisplay& display = TextDisplay::Instance();
    display.ClearFlags(TextDisplay::kSnapY);
    ForEachDrawnLine([&](const Line& line) {
        if (line.text) display.DrawTextObject(*line.text, left, line.y);
        if (line.logo) {
            const Vector2 size = line.logo->GetSize();
            DrawTexturedRect(left, line.y, size.x, size.y, Color32::kWhite, line.logo.Get());
        }
    });
    display.SetFlags(TextDisplay::kSnapY);
}

}  // namespace tavrolo
