#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/render/cameras/camera.h"
#include "engine/text/text_manager.h"
#include "game/dance/gestures/balance_board_util.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/dressing/customization_screen.h"
#include "game/frontend/host/main_menu_state.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"
#include "game/stage/level/level.h"
#include "game/stage/models/model.h"
#include "game/tools/teststates/customization_state.h"
#include "game/tools/teststates/debug_menu_state.h"
#include "game/tools/teststates/input_test_state.h"
#include "game/tools/teststates/level_test_state.h"
#include "game/tools/teststates/menu_test_state.h"
#include "game/tools/teststates/render_test_state.h"
#include "game/tools/teststates/wbc_test_state.h"
#include "platform/input/input_collector.h"
#include "playthrough/playthrough.h"

namespace tavrolo {
namespace {

class TestStates : public Playthrough {
protected:
    template <class State>
    State& Enter(std::vector<std::string> parameters) {
        Launch(parameters);
        EXPECT_TRUE(WaitFor<State>());
        return *Top<State>();
    }

    /// How much of the picture is not the one colour of an empty screen.
    static int DrawnPixels(const Image& image, Color32 background) {
        return image.GetWidth() * image.GetHeight() - CountPixels(image, background);
    }

    struct Rows {
        int top;
        int bottom;  // one past the last
    };

    /// The runs of rows below `top` that hold anything but black, from the top down: a line of text each.
    static std::vector<Rows> LinesBelow(const Image& image, int top) {
        std::vector<Rows> lines;
        bool inLine = false;
        for (int y = top; y < image.GetHeight(); ++y) {
            bool inked = false;
            for (int x = 0; x < image.GetWidth() && !inked; ++x) inked = image.GetPixel(x, y) != Color32::kBlack;
            if (inked && !inLine) lines.push_back({y, y + 1});
            if (inked) lines.back().bottom = y + 1;
            inLine = inked;
        }
        return lines;
    }
};

TEST_F(TestStates, TheDebugMenuStartsADanceWithWhatWasChosen) {
    DebugMenuState& menu = Enter<DebugMenuState>({"name=DebugMenuState"});
    const Image shown = Look("debug_menu");
    EXPECT_GT(DrawnPixels(shown, Color32::kBlack), 10000);
    // Under the options, the three hints keep a line each, with room between them for a reader to tell them apart.
    const std::vector<Rows> hints = LinesBelow(shown, shown.GetHeight() * 11 / 20);
    ASSERT_EQ(hints.size(), 3u);
    for (size_t i = 1; i < hints.size(); ++i) {
        const int height = hints[i].bottom - hints[i].top;
        EXPECT_GE(hints[i].top - hints[i - 1].bottom, height / 3) << "hint " << i << " crowds the one above it";
    }

    // Down to "Song", one song on; down to "Control", one to the left.
    Game().Tap(Key::Down);
    Game().Tap(Key::Right);
    Game().Tap(Key::Down);
    Game().Tap(Key::Left);
    ASSERT_EQ(menu.GetSelectedOption(), 2u);
    const String song = SongList::Instance().GetSongName(1);
    EXPECT_EQ(menu.GetOptions()[1].GetValue(), song);
    EXPECT_EQ(menu.GetOptions()[2].GetValue(), "DanceMat");

    Game().Tap(Key::Return);
    ASSERT_TRUE(WaitFor<DanceState>(60));
    EXPECT_EQ(Song::Instance().GetRecord().name, song);
    EXPECT_EQ(GameLogic::Instance().GetDeviceType(0), DeviceType::DanceMat);
    Look("debug_menu_dance");
}

TEST_F(TestStates, TheDebugMenuHandsInputToTheNameEntryUntilItAnswers) {
    DebugMenuState& menu = Enter<DebugMenuState>({"name=DebugMenuState"});
    Game().Tap(Key::T);
    ASSERT_TRUE(menu.IsNameEntryActive());
    Game().Tap(Key::Down);
    EXPECT_EQ(menu.GetSelectedOption(), 0u) << "the menu moved under the entry";
    Look("debug_menu_name_entry");
    Game().Tap(Key::Return);
    Game().Step();
    EXPECT_FALSE(menu.IsNameEntryActive());
    EXPECT_TRUE(Top<DebugMenuState>());
}

TEST_F(TestStates, COpensTheCustomizationScreen) {
    Enter<DebugMenuState>({"name=DebugMenuState"});
    Game().Tap(Key::C);
    ASSERT_TRUE(WaitFor<CustomizationState>(60));
    ASSERT_TRUE(Game().RunUntil(
        [&] { return Top<CustomizationState>()->GetHost().GetCurrentScreen() == ScreenId::Customization; }, 10));
    Game().RunFor(3);
    Look("customization_state");
}

TEST_F(TestStates, TheInputTestPlaysASongAndStepsThroughTheGestures) {
    InputTestState& test = Enter<InputTestState>({"name=InputTestState"});
    EXPECT_TRUE(test.IsMusicOpen());
    EXPECT_EQ(GestureManager::Instance().GetActiveSlot(), 0);
    Game().Tap(Key::Up);
    EXPECT_EQ(test.GetActiveGesture(), GestureManager::kSlotCount - 1);
    Game().Tap(Key::Down);
    Game().Tap(Key::Down);
    EXPECT_EQ(test.GetActiveGesture(), 1);
    Game().Tap(Key::Digit2);
    EXPECT_EQ(test.GetSongIndex(), 1);
    EXPECT_EQ(test.GetSecondsPerBeat(), SongList::Instance().GetSong(1).secondsPerBeat);
    EXPECT_GT(DrawnPixels(Look("input_test"), Color32::kBlack), 10000);

    Game().Tap(Key::Escape);
    ASSERT_TRUE(WaitFor<DebugMenuState>());
    EXPECT_EQ(GestureManager::Instance().GetActiveSlot(), GestureManager::kNoSlot);
}

TEST_F(TestStates, TheInputTestRemembersHowTheBoardsCalibrationEnded) {
    Enter<InputTestState>({"name=InputTestState"});
    struct Case {
        const char* outcome;
        bool calibrated;
        DeviceType device;
    };
    for (const auto& [outcome, calibrated, device] :
         {Case{"balance board/calibration success", true, DeviceType::BalanceBoard},
          Case{"balance board/calibration fail", false, DeviceType::Gesture}}) {
        MessageServer::Instance().SendMessage(outcome);
        EXPECT_EQ(BalanceBoardUtil::Instance().IsCalibrated(), calibrated) << outcome;
        EXPECT_EQ(GameLogic::Instance().GetDeviceType(0), device) << outcome;
    }
}

TEST_F(TestStates, TheRenderTestShowsItsModelInTheDancersLook) {
    RenderTestState& test = Enter<RenderTestState>({"name=RenderTestState"});
    ASSERT_EQ(test.GetModels().size(), 1u);
    EXPECT_FALSE(test.GetMaterials().empty());
    EXPECT_GT(test.GetDepthRange().y, test.GetDepthRange().x);
    // The key light falls on the jumper: much of it is a bright yellow, not the dull one of a dark lightmap.
    const Image image = Look("render_test");
    int lit = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const Color32 pixel = image.GetPixel(x, y);
            lit += pixel.R() > 220 && pixel.G() > 160 && pixel.B() < 90;
        }
    }
    EXPECT_GT(lit, 20000);

    // With both held, the model only turns.
    const Model& model = *test.GetModels().front();
    const Transform before = model.transform;
    platform::Input().SetKey(Key::A, true);
    platform::Input().SetKey(Key::S, true);
    platform::Input().AddMouseMotion(40, 0);
    Game().Step();
    platform::Input().SetKey(Key::A, false);
    platform::Input().SetKey(Key::S, false);
    Game().Step();
    EXPECT_FALSE(model.transform.GetRotation() == before.GetRotation());
    EXPECT_EQ(model.transform.GetTranslation(), before.GetTranslation());

    RequestSwitch(GameStateParameters("DebugMenuState"));
    ASSERT_TRUE(WaitFor<DebugMenuState>());
}

TEST_F(TestStates, TheLevelTestShowsItsLevelAndPutsTheLanguageBack) {
    LevelTestState& test = Enter<LevelTestState>({"name=LevelTestState", "Level=ST1"});
    ASSERT_TRUE(test.GetLevel()->IsActive());
    EXPECT_EQ(TextManager::Instance().GetLanguage(), "DE");
    EXPECT_GT(DrawnPixels(Look("level_test"), Color32::kBlack), 100000);

    // Back asks for the main menu, and the camera still flies in that frame.
    const Vector3 before = test.GetCameraController()->GetPosition();
    platform::Input().SetKey(Key::W, true);
    Game().Tap(Key::Escape);
    platform::Input().SetKey(Key::W, false);
    EXPECT_NE(test.GetCameraController()->GetPosition().z, before.z);
    ASSERT_TRUE(WaitFor<MainMenuState>(60));
    EXPECT_EQ(TextManager::Instance().GetLanguage(), StartingLanguage().c_str()) << "the language it started in";
}

TEST_F(TestStates, TheMenuTestDrawsItsMenuAndTakesItAway) {
    Enter<MenuTestState>({"name=MenuTestState"});
    EXPECT_NE(MenuManager::Instance().FindMenu("MenuTest"), nullptr);
    EXPECT_GT(DrawnPixels(Look("menu_test"), Color32::kBlack), 2000);
    RequestSwitch(GameStateParameters("WbcTestState"));
    ASSERT_TRUE(WaitFor<WbcTestState>());
    EXPECT_EQ(MenuManager::Instance().FindMenu("MenuTest"), nullptr);
    EXPECT_FALSE(FileSystem::Instance().ResolvePath("[MP]/x").find("menu") != std::string::npos)
        << "the shortcut was left behind";
}

TEST_F(TestStates, TheBalanceBoardTestIsBlackUntilItIsLeft) {
    Enter<WbcTestState>({"name=WbcTestState"});
    EXPECT_EQ(DrawnPixels(Game().Capture(), Color32::kBlack), 0);
    Game().Tap(Key::Escape);
    ASSERT_TRUE(WaitFor<MainMenuState>(60));
}

}  // namespace
}  // namespace tavrolo
