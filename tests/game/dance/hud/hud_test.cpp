#include "game/dance/hud/hud.h"

#include "engine/render/device/render_device.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/dance/dance_fixture.h"
#include "game/dance/hud/controller_dance_bar.h"
#include "game/dance/hud/message_texture_generator.h"
#include "game/dance/hud/voice_over_display.h"
#include "game/dance/hud/voice_over_manager.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/localization.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

using enum InputType;
using Kind = DanceBarMessage::Kind;

class HudTest : public DanceTest {
protected:
    Image Shoot(std::string_view name) {
        return Screenshot(name, [] {
            DrawFilledRect(0, 0, 1280, 720, Color32(38, 34, 74));
            MenuManager::Instance().Draw();
        });
    }
};

TEST_F(HudTest, StepsAreDrawnWhereTheirTimeAndLanePutThem) {
    Prepare(DeviceType::Keyboard, true);
    AddStep(3, LeftStickUp);
    AddStep(4, RightStickDown).track = -7;
    AddStep(3.5f, None);
    Begin();
    RunTo(3);

    const Image image = Shoot("hud_places");
    const MenuItem& bar = *Hud::Instance().GetMenu()->FindItem("ControllerDanceBar0");
    const auto colorAt = [&](float x, float y) {
        const Vector2 pixel = TransformPoint2D(bar.GetWorldTransform(), {x, y});
        return image.GetPixel(TruncateToInt(pixel.x), TruncateToInt(pixel.y));
    };
    const Color32 green = colorAt(92, 364), orange = colorAt(225, 182);
    EXPECT_TRUE(green.G() > 190 && green.R() < 160 && green.B() < 110);
    EXPECT_TRUE(orange.R() > 240 && orange.B() < 70);
    EXPECT_LT(colorAt(100, 182).G(), 60);
}

TEST_F(HudTest, TwoPlayersDanceIntoTheBonus) {
    Prepare(DeviceType::Keyboard, true);
    GameData::Instance().GetCustomizationOptions(1).SetName("Marlowe");
    GameLogic::Instance().SetPlayerActive(1, true);
    GameLogic::Instance().SetDeviceType(DeviceType::Controller, 1);
    controllers.push_back(std::make_unique<GamePadDancingController>(1, 1, settings));
    constexpr int kTaps = 36;
    const auto typeOf = [](int i) { return static_cast<InputType>(1 + i * 5 % 8); };
    for (int i = 0; i < kTaps; ++i) AddStep(1 + kBeat * static_cast<float>(i), typeOf(i));
    AddStep(19, LeftStickUp, 1.5f);
    for (int i = 0; i < 4; ++i) AddStep(19.8f + kBeat * static_cast<float>(i), static_cast<InputType>(5 + i));
    Begin();

    for (int i = 0; i < kTaps; ++i) {
        TapAt(1 + kBeat * static_cast<float>(i), typeOf(i));
        if (i != 24) continue;
        Step(9);
        const Image image = Shoot("hud_perfect");
        int letterPixels = 0;
        for (int x = 130; x < 340; ++x) {
            const Color32 color = image.GetPixel(x, 213);
            letterPixels += color.R() > 220 && color.G() < 130;
        }
        EXPECT_GT(letterPixels, 20) << "the word takes the gradient's colours";
    }
    Driver().Tap(Key::Space);
    RunTo(18.98f);
    Set(LeftStickUp, true);
    RunTo(19.4f);
    Shoot("hud_bonus");
    const auto* bar = Hud::Instance().GetMenu()->Find<ControllerDanceBar>("ControllerDanceBar0");
    EXPECT_TRUE(bar->bonusActive);
    EXPECT_EQ(bar->multiplier, 3);
    EXPECT_EQ(controllers[1]->GetCombo(), -(kTaps + 1));
}

TEST_F(HudTest, AWordThatShowsAgainLinksNoShaderAgain) {
    Prepare(DeviceType::Keyboard, true);
    for (int i = 1; i <= 2; ++i) AddStep(static_cast<float>(i), LeftStickUp);
    Begin();
    TapAt(1, LeftStickUp);
    Step(9);
    Shoot("hud_word_first");
    const uint64_t links = RenderDevice::Instance().GetCounters().shaderLinks;
    TapAt(2, LeftStickUp);
    Step(9);
    Shoot("hud_word_again");
    EXPECT_EQ(RenderDevice::Instance().GetCounters().shaderLinks, links);
}

TEST_F(HudTest, OfTheWordsThatWaitOnlyTheLatestIsShown) {
    Prepare();
    DanceBarMessage message;
    for (const Kind kind : {Kind::Perfect, Kind::Miss, Kind::Bonus}) message.Show(kind);
    EXPECT_EQ(message.GetCurrent(), Kind::Perfect);
    message.Update(0.11f);
    EXPECT_EQ(message.GetCurrent(), Kind::Bonus);

    message.Update(0.7f);
    message.Show(Kind::Bonus);
    message.Update(0.7f);
    EXPECT_EQ(message.GetIntensity(), 1) << "the same kind keeps the word up";
    message.Show(Kind::None);
    message.Update(0.11f);
    EXPECT_EQ(message.GetCurrent(), Kind::None);
}

TEST_F(HudTest, LinesWithoutARecordingAreShownInTurnForThreeSeconds) {
    Prepare();
    VoiceOverManager& announcer = VoiceOverManager::Instance();
    announcer.SetDisplayVisible(true);
    announcer.Clear();
    announcer.CreateDisplay();
    announcer.RegisterRange(18401, 18401, 18400, 0, false);
    announcer.Enable();
    EXPECT_EQ(announcer.QueueRandom(1), kNoSound);
    EXPECT_EQ(announcer.QueueRandom(18400), 18401);
    announcer.Queue(18920);

    const VoiceOverDisplay& display = *announcer.GetDisplay();
    const auto shows = [&](int id) {
        return display.shown && display.GetText().Find(TextManager::Instance().GetText(id)) >= 0;
    };
    Driver().RunFor(2.9f);
    EXPECT_TRUE(shows(18401));
    Driver().RunFor(0.2f);
    EXPECT_TRUE(shows(18920));
    Driver().RunFor(3);
    EXPECT_FALSE(display.shown);

    // Silenced, a line takes its caption with it.
    announcer.Queue(18920);
    EXPECT_TRUE(shows(18920));
    announcer.Clear();
    Driver().Step();
    EXPECT_FALSE(display.shown);
}

TEST_F(HudTest, ASituationKeepsEachOfItsLinesOnce) {
    Prepare();
    VoiceOverManager& announcer = VoiceOverManager::Instance();
    announcer.RegisterRange(18401, 18403, 18400, 0, false);
    announcer.RegisterRange(18402, 18404, 18400, 0, false);
    const VoiceOverGroup* group = announcer.FindGroup(18400);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->lines.at(0), (std::vector<SoundId>{18401, 18402, 18403, 18404}));
    EXPECT_FALSE(group->hasSubKeys);

    announcer.RegisterRange(18410, 18410, 18400, 2, false);
    EXPECT_TRUE(group->hasSubKeys);
    EXPECT_EQ(announcer.PickRandom(18400, 2), 18410);
    EXPECT_EQ(announcer.PickRandom(18400, 1), kNoSound);
    EXPECT_EQ(announcer.FindGroup(18300), nullptr);
}

TEST_F(HudTest, EveryJudgementFitsItsPictureOnOneLineInEveryLanguage) {
    Prepare(DeviceType::Keyboard, false);
    using Generator = DanceBarMessage::TextureGenerator;
    constexpr int kJudgements[] = {13500, 13501, 13502, 13503, 13504, 13505, 13506, 13507, 13508, 13510};
    TextDisplay& display = TextDisplay::Instance();
    const auto layOut = [&](int id) {
        RichTextHandle text = display.CreateText(TextManager::Instance().GetText(id));
        display.LayoutText(*text, Generator::kWidth, Generator::kHeight);
        return Vector2(text->GetWidth(), text->GetHeight());
    };

    const float oneLine = layOut(kJudgements[0]).y;
    for (int language = 0; language < Localization::kLanguageCount; ++language) {
        Localization::Instance().SetLanguage(language);
        ASSERT_TRUE(Localization::Instance().LoadTexts());
        for (const int id : kJudgements) {
            const Vector2 size = layOut(id);
            EXPECT_TRUE(size.x <= Generator::kWidth && size.y <= oneLine)
                << Localization::GetLanguageCode(language) << " " << TextManager::Instance().GetText(id).CStr();
        }
    }
}

}  // namespace
}  // namespace tavrolo
