#include "game/frontend/overlays/how_to_play_slides.h"

#include "engine/text/text_manager.h"
#include "game/frontend/panel_fixture.h"
#include "game/menu/items/menu_text.h"

namespace tavrolo {
namespace {

constexpr const char* kDeviceLines[] = {"HowToPlaySlide1/Text2", "HowToPlaySlide1/Text3", "HowToPlaySlide2/Text2",
                                        "HowToPlaySlide4/Text1"};

TEST_F(PanelTest, TheGamePlaySlidesWordTheirDeviceLinesWhateverTheCastSays) {
    const struct {
        HowToPlayTopic topic;
        std::array<int, 4> texts;
    } cases[] = {
        {HowToPlayTopic::DanceMatPlay, {23000, 23001, 23003, 23004}},
        {HowToPlayTopic::KeyboardPlay, {22000, 22001, 22002, 22003}},
        // The pad keeps what the cast gives.
        {HowToPlayTopic::ControllerPlay, {13003, 13003, 13003, 13003}},
    };
    StartIn(GameMode::Quickplay);
    CastDocument cast;
    for (const char* line : kDeviceLines) cast.members.push_back({line, "", {FieldNode::Numbers("Text Id", {13003})}});
    OverrideCast("HowToPlayGamePlay", cast);

    for (const auto& [topic, texts] : cases) {
        Menu* menu = MenuManager::Instance().CreateMenu("HowToPlayGamePlay", false);
        BuildHowToPlaySlides(*menu, topic);
        for (int line = 0; line < 4; ++line) {
            EXPECT_EQ(menu->Find<MenuText>(kDeviceLines[line])->GetText(), TextManager::Instance().GetText(texts[line]))
                << static_cast<int>(topic) << " " << kDeviceLines[line];
        }
        MenuManager::Instance().ReleaseMenu(menu);
    }
}

}  // namespace
}  // namespace tavrolo
