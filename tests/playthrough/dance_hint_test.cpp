#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/dance/hud/hud.h"
#include "game/dance/state/dance_state.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/localization.h"
#include "game/stage/characters/character_manager.h"
#include "playthrough/overlap.h"
#include "playthrough/playthrough.h"
#include "playthrough/scripted_dancer.h"
#include "support/screenshot.h"

namespace tavrolo {
namespace {

constexpr int kContinueText = 26000;
// English, and the languages whose wording of the hint runs longest.
constexpr const char* kLanguages[] = {"EN", "DE", "RU", "HU"};

struct Dance {
    const char* name;
    std::vector<std::string> parameters;
};

/// Every dancer out of sight, for one picture.
Image CaptureWithoutDancers(ApplicationDriver& game) {
    CharacterManager& dancers = CharacterManager::Instance();
    std::vector<Transform> places;
    for (int entry = 0; entry < dancers.GetCharacterCount(); ++entry) {
        Transform& place = dancers.GetCharacter(entry)->GetModel()->transform;
        places.push_back(place);
        place.SetTranslation({0, -100, 0});
    }
    const Image alone = game.Capture();
    // Backwards, since a reflection shares its dancer's transform.
    for (int entry = dancers.GetCharacterCount() - 1; entry >= 0; --entry)
        dancers.GetCharacter(entry)->GetModel()->transform = places[entry];
    return alone;
}

/// The widest that the hint is drawn, in pixels, in any of the languages; the game is left in `own`.
int WidestHint(float screenWidth, const std::string& own) {
    float widest = 0;
    for (const char* language : kLanguages) {
        Localization::Instance().SetLanguage(Localization::FindLanguage(language));
        EXPECT_TRUE(Localization::Instance().LoadTexts());
        const String text = TextManager::Instance().GetText(kContinueText);
        RichTextHandle hint = TextDisplay::Instance().CreateText("[align center][color 255 255 255][font menuButton]" +
                                                                 text + "[/font][/color][/align]");
        TextDisplay::Instance().LayoutText(*hint, screenWidth, 50);
        widest = std::max(widest, hint->GetWidth());
    }
    Localization::Instance().SetLanguage(Localization::FindLanguage(own));
    EXPECT_TRUE(Localization::Instance().LoadTexts());
    return static_cast<int>(widest + 1);
}

class DanceHint : public Playthrough, public testing::WithParamInterface<std::tuple<Dance, EngineOptions>> {
protected:
    DancePhase Phase() { return Top<DanceState>() ? Top<DanceState>()->GetPhase() : DancePhase::Saving; }
    bool ShowsHint() {
        const DancePhase phase = Phase();
        return (phase == DancePhase::Intro || phase == DancePhase::SongEnded) &&
               MenuManager::Instance().GetTopVisibleMenu() == Hud::Instance().GetMenu();
    }

    /// Fails if a dancer comes within a hundredth of the screen of where the hint stands.
    void ExpectHintClear(const std::string& name) {
        const auto& [dance, screen] = GetParam();
        const Image shown = Game().Capture();
        const Difference body(shown, CaptureWithoutDancers(Game()));
        ASSERT_FALSE(body.IsEmpty()) << name;
        // A block 50 pixels high, 150 above the bottom, its text in the middle.
        const int width = WidestHint(static_cast<float>(screen.width), StartingLanguage());
        const int left = (screen.width - width) / 2, top = screen.height - 150;
        const int touching = body.CountWithin(left, top, left + width, top + 50, screen.height / 100);
        EXPECT_EQ(touching, 0) << name;
        if (touching == 0) return;
        Image overlap = shown;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (body.At(x, y)) overlap.SetPixel(x, y, Color32(255, 0, 0));
                const bool edge = (y == top || y == top + 50) && x >= left && x <= left + width;
                if (edge || ((x == left || x == left + width) && y >= top && y <= top + 50))
                    overlap.SetPixel(x, y, Color32(0, 255, 0));
            }
        }
        SaveScreenshot(ScreenshotName(name + "_touching"), overlap);
    }
};

TEST_P(DanceHint, KeepsOffTheDancersBeforeAndAfterTheSong) {
    const auto& [dance, screen] = GetParam();
    const std::string prefix =
        std::string("hint_") + dance.name + "_" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    Launch(dance.parameters, screen);
    // A lesson of the career opens with the story's pages over it.
    for (int tap = 0; tap < 40 && !ShowsHint(); ++tap) {
        if (!Top<DanceState>()) Game().Tap(Key::Return);
        Game().RunFor(0.5f);
    }
    ASSERT_TRUE(ShowsHint());

    int moments = 0;
    for (const float seconds : {0.1f, 1.4f, 1.5f, 1.5f, 1.5f, 2.0f}) {
        Game().RunFor(seconds);
        if (!ShowsHint()) continue;
        ExpectHintClear(prefix + "_intro" + std::to_string(moments));
        ++moments;
    }
    Look(prefix + "_intro");
    // A lesson teaches how to play before its song.
    for (int tap = 0; tap < 40 && Phase() != DancePhase::Dancing; ++tap) {
        Game().Tap(Key::Return);
        (void)Game().RunUntil([&] { return Phase() == DancePhase::Dancing; }, 2);
    }
    while (Phase() == DancePhase::Dancing) {
        PressDueSteps();
        Game().Step();
    }
    ASSERT_EQ(Phase(), DancePhase::SongEnded);
    // The stage's camera has moved before the song ends, so the first frame after it still shows a shot of the dance.
    Game().Step();
    for (int shot = 0; ShowsHint(); ++shot) {
        ExpectHintClear(prefix + "_outro" + std::to_string(shot));
        if (shot == 2) Look(prefix + "_outro");
        ++moments;
        Game().RunFor(0.5f);
    }
    EXPECT_GT(moments, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DanceHint,
    testing::Combine(
        testing::Values(Dance{"quickplay", {"name=DanceState", "Song=angels.wav", "Level=ST1"}},
                        Dance{"lesson", {"name=DanceState", "Song=angels.wav", "IsTraining=1", "GameMode=Career"}}),
        testing::Values(EngineOptions{.width = 1280, .height = 720}, EngineOptions{.width = 1024, .height = 576},
                        EngineOptions{.width = 1024, .height = 768})),
    [](const auto& info) {
        const EngineOptions& screen = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(screen.width) + "x" +
               std::to_string(screen.height);
    });

}  // namespace
}  // namespace tavrolo
