#include "engine/text/text_manager.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/voice_over_display.h"
#include "game/dance/hud/voice_over_manager.h"
#include "game/dance/state/dance_state.h"
#include "game/menu/menu.h"
#include "game/stage/characters/character_manager.h"
#include "playthrough/overlap.h"
#include "playthrough/playthrough.h"
#include "playthrough/scripted_dancer.h"
#include "support/screenshot.h"

namespace tavrolo {
namespace {

// What the coach may say during a lesson: steadying, praise, and more praise.
constexpr std::pair<SoundId, SoundId> kCoachingLines[] = {
    {18500, 18506}, {18410, 18412}, {18300, 18309}, {18401, 18409}};

class Lesson : public Playthrough, public testing::WithParamInterface<EngineOptions> {
protected:
    bool IsIn(DancePhase phase) { return Top<DanceState>() && Top<DanceState>()->GetPhase() == phase; }

    /// The line whose text is the longest in the language played.
    static SoundId LongestLine() {
        SoundId longest = kCoachingLines[0].first;
        for (const auto& [first, last] : kCoachingLines) {
            for (SoundId id = first; id <= last; ++id) {
                if (TextManager::Instance().GetText(id).Length() > TextManager::Instance().GetText(longest).Length())
                    longest = id;
            }
        }
        return longest;
    }
};

TEST_P(Lesson, TheCoachsCaptionsAndThePlayersLanesClearTheTeacher) {
    const EngineOptions screen = GetParam();
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    Launch({"name=DanceState", "Song=angels.wav", "IsTraining=1", "GameMode=Career"}, screen);
    // A lesson of the career opens with the story's pages over it.
    for (int tap = 0; tap < 40 && !IsIn(DancePhase::Dancing); ++tap) {
        Game().Tap(Key::Return);
        (void)Game().RunUntil([&] { return IsIn(DancePhase::Dancing); }, 2);
    }
    ASSERT_TRUE(IsIn(DancePhase::Dancing));

    VoiceOverManager& coach = VoiceOverManager::Instance();
    const SoundId line = LongestLine();
    Transform& teacher = CharacterManager::Instance().GetDancer(1)->GetModel()->transform;
    // The player's lanes, with their score and the words that judge the steps.
    MenuItem& lanes = *Hud::Instance().GetMenu()->FindItem("ControllerDanceBar0")->GetParent();
    // Touching counts: the caption and the lanes keep this many pixels from the teacher.
    const int margin = screen.height / 100;
    int moments = 0;
    for (float at = 8; IsIn(DancePhase::Dancing); at += 5) {
        ASSERT_TRUE(Game().RunUntil([&] { return Song::Instance().GetTime() >= at || !IsIn(DancePhase::Dancing); }));
        if (!IsIn(DancePhase::Dancing)) break;
        coach.Clear();
        coach.Queue(line);
        const VoiceOverDisplay& caption = *coach.GetDisplay();
        ASSERT_TRUE(caption.shown);
        const std::string name = "lesson_" + size + "_" + std::to_string(TruncateToInt(at));
        const Image shown = moments % 3 == 0 ? Look(name) : Game().Capture();
        coach.GetDisplay()->shown = false;
        const Image hidden = Game().Capture();
        lanes.SetVisible(false);
        const Image bare = Game().Capture();
        lanes.SetVisible(true);
        const Transform place = teacher;
        teacher.SetTranslation({0, -100, 0});
        const Image alone = Game().Capture();
        teacher = place;
        coach.Clear();

        const Difference text(shown, hidden), hud(hidden, bare), body(hidden, alone);
        ASSERT_FALSE(body.IsEmpty()) << at;
        for (const auto& [item, what] : {std::pair{&text, "caption"}, std::pair{&hud, "lanes"}}) {
            ASSERT_FALSE(item->IsEmpty()) << what << " at " << at;
            const int touching = body.CountWithin(item->left, item->top, item->right, item->bottom, margin);
            EXPECT_EQ(touching, 0) << "the " << what << " at " << at << " s";
            if (touching == 0) continue;
            // The teacher in red and the other in green.
            Image overlap = shown;
            for (int y = 0; y < screen.height; ++y) {
                for (int x = 0; x < screen.width; ++x) {
                    if (body.At(x, y)) overlap.SetPixel(x, y, Color32(255, 0, 0));
                    if (item->At(x, y)) overlap.SetPixel(x, y, Color32(0, 255, 0));
                }
            }
            SaveScreenshot(ScreenshotName(name + "_" + what + "_touching"), overlap);
        }
        ++moments;
    }
    EXPECT_GT(moments, 10);
}

/// Where an item's area lands on the screen.
FloatRect OnScreen(const MenuItem& item) {
    const Vector2 topLeft = TransformPoint2D(item.GetWorldTransform(), {0, 0});
    return {topLeft, TransformPoint2D(item.GetWorldTransform(), item.GetPixelSize()) - topLeft};
}

TEST_P(Lesson, TheScoreStandsAboveThePlayersLanesOnEveryScreen) {
    const EngineOptions screen = GetParam();
    Launch({"name=DanceState", "Song=angels.wav", "Level=ST1"}, screen);
    Game().Tap(Key::Return);
    ASSERT_TRUE(Game().RunUntil([&] { return IsIn(DancePhase::Dancing); }, 2));
    Game().Step(30);  // The column has slid in.

    Menu& hud = *Hud::Instance().GetMenu();
    const FloatRect score = OnScreen(*hud.FindItem("ScoreDisplay0"));
    const FloatRect lanes = OnScreen(*hud.FindItem("ControllerDanceBar0"));
    EXPECT_LE(score.Bottom(), lanes.y);
    EXPECT_GE(score.y, 0);
    EXPECT_LE(lanes.Bottom(), static_cast<float>(screen.height) + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Lesson,
                         testing::Values(EngineOptions{.width = 1280, .height = 720},
                                         EngineOptions{.width = 1024, .height = 576},
                                         EngineOptions{.width = 1024, .height = 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tavrolo
