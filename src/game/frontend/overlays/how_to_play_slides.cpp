#include "game/frontend/overlays/how_to_play_slides.h"

#include <span>

#include "game/menu/items/menu_image.h"
#include "game/menu/items/menu_text.h"

namespace tavrolo {
namespace {

/// Its place is that of its centre, in the reference screen.
struct Label {
    const char* name;
    int text;
    float x, y, width;
};

struct Slide {
    const char* name;
    const char* picture;
    std::span<const Label> labels;
    /// The names of the wide keys, which the picture leaves blank because they differ by language.
    std::span<const Label> keys = {};
};

constexpr Label kControllerLabels[] = {
    {"Header", 25000, 512, 50, 400}, {"LT", 25002, 200, 50, 200},     {"RT", 25003, 200, 300, 200},
    {"Pause", 25004, 800, 100, 200}, {"Bonus", 25001, 800, 300, 200},
};
constexpr Label kArrowDeviceLabels[] = {
    {"Header", 25010, 512, 50, 400}, {"Center", 25011, 200, 380, 400}, {"Bonus", 25013, 800, 50, 400},
    {"Pause", 25012, 800, 300, 400}, {"Arrows", 25018, 800, 300, 400},
};
constexpr Label kTwoPlayerLabels[] = {
    {"Header", 25018, 512, 65, 580},
    {"Text1", 25019, 512, 110, 580},
    {"Text2", 25020, 512, 360, 580},
    {"Text4", 25021, 512, 420, 580},
};

constexpr Label kKeyboardKeys[] = {{"SpaceKey", 25022, 512, 386, 176}};
constexpr Label kTwoPlayerKeys[] = {{"SpaceKey", 25022, 320, 342, 170}, {"ReturnKey", 25023, 704, 342, 170}};

constexpr Slide kControlsSlides[] = {
    {"ControllerSlide", "TexturesXbox/HowToPlay/screen_controller", kControllerLabels},
    {"KeyboardSlide", "TexturesXbox/HowToPlay/screen_keyboard", kArrowDeviceLabels, kKeyboardKeys},
    {"DanceMatSlide", "TexturesXbox/HowToPlay/screen_mat", kArrowDeviceLabels},
    {"HowToPlayMultiplayer", "Textures/HowToPlay/keyboard2", kTwoPlayerLabels, kTwoPlayerKeys},
};

constexpr Label kStepLabels[] = {
    {"Header", 13100, 700, 100, 400},
    {"Text1", 13003, 700, 200, 400},
    {"Text2", 22000, 700, 300, 400},
    {"Text3", 22001, 700, 400, 400},
};
constexpr Label kHoldLabels[] = {
    {"Header", 13100, 700, 100, 400},
    {"Text1", 13004, 700, 200, 400},
    {"Text2", 22002, 700, 300, 400},
};
constexpr Label kCrowdLabels[] = {
    {"Header", 13100, 700, 75, 400},
    {"Text1", 13005, 700, 120, 400},
    {"Text2", 13006, 700, 240, 400},
};
constexpr Label kBonusLabels[] = {
    {"Header", 13100, 700, 75, 400},
    {"Text1", 22003, 700, 120, 400},
    {"Text2", 13008, 700, 240, 400},
    {"Text4", 13009, 700, 360, 400},
};

/// The lines that the game-play slides word for each device, whatever their cast says.
constexpr struct {
    const char* name;
    int danceMatText, keyboardText;
} kDeviceLines[] = {
    {"HowToPlaySlide1/Text2", 23000, 22000},
    {"HowToPlaySlide1/Text3", 23001, 22001},
    {"HowToPlaySlide2/Text2", 23003, 22002},
    {"HowToPlaySlide4/Text1", 23004, 22003},
};

constexpr Slide kGamePlaySlides[] = {
    {"HowToPlaySlide1", "TexturesXbox/HowToPlay/screen00", kStepLabels},
    {"HowToPlaySlide2", "TexturesXbox/HowToPlay/screen01", kHoldLabels},
    {"HowToPlaySlide3", "TexturesXbox/HowToPlay/screen02", kCrowdLabels},
    {"HowToPlaySlide4", "TexturesXbox/HowToPlay/screen03", kBonusLabels},
};

MenuItem* AddSlide(Menu& menu, const Slide& slide) {
    MenuItem* container = menu.Add(slide.name);
    container->SetArea(URect({0, 0, 100, 100}, Unit::ParentX));
    const std::string prefix = std::string(slide.name) + '/';

    MenuImage* image = menu.Add<MenuImage>(prefix + "Image", container);
    image->SetTexture(String::CreateFormatted("[CP]/Menu/%s.tga", slide.picture));
    const Vector2 size = image->GetTexture() ? image->GetTexture()->GetSize() : Vector2();
    image->Place(PRect(0, 0, size.x, size.y), Align::Center, Align::Center);

    for (const auto labels : {slide.labels, slide.keys}) {
        for (const Label& label : labels) {
            MenuText* text = menu.Add<MenuText>(prefix + label.name, container);
            text->SetTextId(label.text);
            text->Place(VRect(label.x, label.y, label.width, 20), Align::Center);
        }
    }
    return container;
}

}  // namespace

std::vector<MenuItem*> BuildHowToPlaySlides(Menu& menu, HowToPlayTopic topic) {
    const bool controls = topic == HowToPlayTopic::Controls;
    MenuImage* backdrop = menu.Add<MenuImage>();
    if (controls) backdrop->SetColor({90, 96, 114});

    std::vector<MenuItem*> slides;
    for (const Slide& slide : controls ? kControlsSlides : kGamePlaySlides) {
        slides.push_back(AddSlide(menu, slide));
    }
    menu.Load();

    if (topic == HowToPlayTopic::DanceMatPlay || topic == HowToPlayTopic::KeyboardPlay) {
        for (const auto& line : kDeviceLines) {
            const bool danceMat = topic == HowToPlayTopic::DanceMatPlay;
            menu.Find<MenuText>(line.name)->SetTextId(danceMat ? line.danceMatText : line.keyboardText);
        }
    }
    return slides;
}

}  // namespace tavrolo
