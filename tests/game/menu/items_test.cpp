#include "engine/text/text_manager.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/menu/items/menu_slider.h"
#include "game/menu/items/menu_switch_image_item.h"
#include "game/menu/items/menu_text_entry.h"
#include "game/menu/items/ring_menu.h"
#include "game/menu/menu_fixture.h"
#include "game/menu/text_entry.h"
#include "game/services/audio/audio_player.h"
#include "game/services/rules/localization.h"

namespace tavrolo {
namespace {

TEST_F(MenuTest, SliderSnapsWithinItsRange) {
    Start();
    auto* slider = menu->Add<MenuSlider>();
    slider->SetArea(PRect(100, 0, 100, 20));
    slider->SetInteractive(true);
    slider->SetEventAction(MenuEvent::ValueChanged, "test/changed");
    Step();
    const struct {
        float step, x, value;
        size_t events;
    } cases[] = {{0.1f, 134, 0.3f, 1}, {0.1f, 136, 0.4f, 1}, {0, 145, 0.45f, 0}, {0, 149, 0.49f, 1}, {0.6f, 199, 1, 1}};
    for (const auto& [step, x, value, events] : cases) {
        slider->SetStep(step);
        Driver().Click(x, 10);
        EXPECT_NEAR(slider->GetValue(), value, 1e-5) << x;
        EXPECT_EQ(TakeMessages().size(), events) << x;
    }
    slider->SetMaximum(0);
    slider->SetValue(0);
    EXPECT_EQ(slider->GetOverlay().GetSize().x.value, 0);
}

TEST_F(MenuTest, SelectorStepsRoundUnlessLocked) {
    using Piece = MenuSwitchImageItem::Piece;
    Start();
    auto* selector = menu->Add<MenuSwitchImageItem>();
    selector->SetArea(PRect(0, 0, 300, 50));
    selector->SetFocusable();
    selector->SetEventAction(MenuEvent::ValueChanged, "test/changed");
    selector->GetImage(Piece::Left).SetArea(PRect(0, 0, 50, 50));
    selector->GetImage(Piece::Right).SetArea(PRect(250, 0, 50, 50));
    for (const char* name : {"a", "b", "c"}) selector->AddOption(name, MakeRef<Texture>(1, 1));
    Step();

    Click(selector->GetImage(Piece::Left));
    EXPECT_EQ(selector->GetImage(Piece::Icon).GetTextureName(), "c");
    Click(selector->GetImage(Piece::Right));
    Click(*selector);
    selector->SetLocked(true);
    Click(selector->GetImage(Piece::Right));
    EXPECT_EQ(selector->GetOptionIndex(), 0);
    EXPECT_EQ(TakeMessages().size(), 2u);
}

TEST_F(MenuTest, NameEntryStepsOnClicksAndRepeatsWhileHeld) {
    Start();
    auto* entry = menu->Add<MenuTextEntry>();
    entry->SetPosition(PPoint(300, 200));
    entry->SetLayoutFlags(MenuItem::kIgnoreChildren);
    entry->SetText("a?z");
    onMessage = [&](MessageId id, const Variant& data) { entry->OnMessage(id, data); };
    Step();

    Driver().Click(200, 250);
    PointAt({250, 150});
    platform::Input().SetMouseButton(MouseButton::Left, true);
    Driver().RunFor(0.75f);
    platform::Input().SetMouseButton(MouseButton::Left, false);
    PointAt({5, 5});
    menu->ClearFocus();
    Driver().Tap(Key::Return);
    Driver().Tap(Key::Escape);
    EXPECT_EQ(TakeMessages(), Messages({"textentry/success:9CZ ", "textentry/cancel"}));
}

TEST_F(MenuTest, BareTextEntryIsWorkedWithKeys) {
    Start();
    TextEntry entry;
    Application().onUpdate = [&](float dt) { entry.Update(dt); };
    Driver().Tap(Key::Return);
    entry.Activate("9b");
    for (const Key key : {Key::Left, Key::Up, Key::Right, Key::Right, Key::Down, Key::Return}) Driver().Tap(key);
    EXPECT_EQ(TakeMessages(), Messages({"textentry/success: B9 "}));
}

TEST_F(MenuTest, RingTurnsAndRunsEachActionOnce) {
    Start();
    auto* ring = menu->Add<RingMenu>();
    for (const String name : {"a", "b", "c"}) ring->AddEntry(name, "test/" + name);
    Driver().RunFor(1.5f);
    EXPECT_FALSE(ring->GetCaption(1).IsVisible());

    Click(ring->GetCaption(2));
    Click(ring->GetMarker(4));
    Click(ring->GetArrow(1));
    ring->PressCurrent();
    Click(ring->GetArrow(0));
    ring->PressCurrent();
    Driver().Click(1000, 20);
    EXPECT_EQ(TakeMessages(), Messages({"test/c", "test/b", "test/c", "test/a"}));

    // A clone works its own children.
    const std::unique_ptr<MenuItem> clone = MenuItemFactory::Instance().Clone(*ring);
    MenuManager::Instance().Clear();
    static_cast<RingMenu&>(*clone).PressCurrent();
    EXPECT_EQ(TakeMessages(), Messages({"test/a"}));
}

TEST_F(MenuTest, RingTurnsRoundPastEitherEndOfItsList) {
    Start();
    auto* ring = menu->Add<RingMenu>();
    for (const String name : {"a", "b", "c", "d", "e"}) ring->AddEntry(name, "test/" + name);
    Driver().RunFor(1.5f);
    Click(ring->GetArrow(1));
    EXPECT_EQ(ring->GetEntryInSlot(RingMenu::kCurrentSlot), 4);
    ring->RemoveEntry(4);
    ring->RemoveEntry(3);
    Driver().RunFor(0.5f);
    Click(ring->GetArrow(0));
    EXPECT_EQ(ring->GetEntryInSlot(RingMenu::kCurrentSlot), 0);
}

// What cannot be seen cannot be chosen: neither the entry that was last under the pointer, nor the place of an arrow.
TEST_F(MenuTest, AHiddenRingTakesNoPress) {
    Start();
    auto* ring = menu->Add<RingMenu>();
    for (const String name : {"a", "b", "c"}) ring->AddEntry(name, "test/" + name);
    Driver().RunFor(1.5f);
    PointAt(CenterOf(ring->GetCaption(RingMenu::kCurrentSlot)));
    ASSERT_EQ(ring->GetHighlightedSlot(), RingMenu::kCurrentSlot);

    ring->SetVisible(false);
    Click(ring->GetCaption(RingMenu::kCurrentSlot));
    Click(ring->GetArrow(0));
    EXPECT_EQ(ring->GetEntryInSlot(RingMenu::kCurrentSlot), 0);
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
}

// The game's fonts are drawn to the reference screen, so a caption keeps its share of any screen, as a label does.
TEST_F(MenuTest, RingCaptionsKeepTheirSizeOnEveryScreen) {
    std::vector<float> widths;
    for (const int height : {576, 1152}) {
        Start({.width = height * 16 / 9, .height = height, .graphics = false});
        auto* ring = menu->Add<RingMenu>();
        ring->AddEntry("Quickplay", "");
        Step();
        widths.push_back(ring->GetCaption(RingMenu::kCurrentSlot).GetRows().at(0).rect.size.x.value);
        MessageServer::Instance().RemoveListener(this);
        StopEngine();
    }
    // Glyphs are fitted to whole pixels at each size, which moves a word by a few per cent.
    EXPECT_NEAR(widths[1], widths[0], widths[0] * 0.1f);
}

TEST_F(MenuTest, RingCaptionsFollowAChangeOfLanguageAtOnce) {
    Start();
    auto* ring = menu->Add<RingMenu>();
    ring->AddEntry(20010, "test/keyboard");
    TextManager& texts = TextManager::Instance();
    for (const auto& [language, caption] : {std::pair("EN", "Keyboard"), std::pair("DE", "Tastatur")}) {
        texts.SetLanguage(language, "[CP]/Text/" + std::string(language) + "/");
        ASSERT_TRUE(texts.LoadSheet("General", "TAVROLO"));
        Step();
        EXPECT_THAT(std::string(ring->GetCaption(RingMenu::kCurrentSlot).GetRows()[0].text),
                    testing::HasSubstr(caption));
    }
}

TEST_F(MenuTest, ScrollingRowsEnterInTurnAndLeave) {
    using enum MenuScrollText::Direction;
    Start();
    auto* roll = menu->Add<MenuScrollText>();
    roll->SetArea(VRect(0, 0, 200, 100));
    roll->SetScrollMode(MenuScrollText::DrawMode::Clipped, MenuScrollText::Orientation::Vertical, Upwards,
                        HorizontalAlign::Center, VerticalAlign::Top);
    roll->SetScrollSpeed(100);
    // Without rows it neither moves nor draws.
    Step();
    DrawMenus();
    roll->AddRow("one");
    roll->AddRow("two");
    const auto active = [&] { return std::pair(roll->GetRows()[0].active, roll->GetRows()[1].active); };
    EXPECT_EQ(active(), std::pair(true, false));
    Driver().RunFor(1);
    EXPECT_EQ(active(), std::pair(true, true));
    Driver().RunFor(2);
    EXPECT_EQ(active(), std::pair(false, false));
}

TEST_F(MenuTest, ScrollingRowsWrapOrStopAtTheEdgeOfTheRegion) {
    using enum MenuScrollText::Direction;
    using enum MenuScrollText::Orientation;
    using enum MenuScrollText::ScrollType;
    Start();
    // The region runs from 2 to 198 across and from 0 to 100 down. A row ends up at `edge`, less so many of its
    // lengths.
    const struct {
        MenuScrollText::ScrollType type;
        MenuScrollText::Direction direction;
        float edge, lengths;
    } cases[] = {{Wrap, Leftwards, 198, 0}, {Wrap, Rightwards, 2, 1}, {Wrap, Upwards, 100, 1},
                 {Wrap, Downwards, 0, 1},   {Stop, Leftwards, 2, 0},  {Stop, Rightwards, 198, 1},
                 {Stop, Upwards, 0, 0},     {Stop, Downwards, 100, 1}};
    for (const auto& [type, direction, edge, lengths] : cases) {
        const bool sideways = direction == Leftwards || direction == Rightwards;
        MenuScrollText roll;
        roll.SetArea(VRect(0, 0, 200, 100));
        roll.SetScrollMode(MenuScrollText::DrawMode::Clipped, sideways ? Horizontal : Vertical, direction,
                           HorizontalAlign::Left, VerticalAlign::Top);
        roll.SetScrollType(type);
        roll.AddRow("row");
        roll.Update(10);
        const URect& rect = roll.GetRows()[0].rect;
        const auto axis = sideways ? &UVector2::x : &UVector2::y;
        EXPECT_NEAR((rect.position.*axis).value, edge - lengths * (rect.size.*axis).value, 1e-3) << edge;
    }
}

// Between the region and the item's bottom edge a row fades in, whether or not its text brings a colour of its own.
TEST_F(MenuTest, ScrollingRowsFadeInBelowTheRegion) {
    Start();
    for (const char* text : {"plain", "own[/color]"}) {
        MenuScrollText roll;
        roll.SetArea(VRect(0, 0, 200, 100));
        roll.SetScrollMode(MenuScrollText::DrawMode::Fade, MenuScrollText::Orientation::Vertical,
                           MenuScrollText::Direction::Upwards, HorizontalAlign::Left, VerticalAlign::Top);
        roll.SetClipRect(PRect(0, 20, 200, 60));
        roll.AddRow(text);
        // From 10 below the item's bottom edge to halfway through the band of 20 below the region.
        roll.Update(0.5f);
        EXPECT_THAT(std::string(roll.GetRows()[0].text), testing::HasSubstr("[color 255 255 255 127]")) << text;
    }
}

// Even a range without ids takes the item's area as its clipping rectangle, and so as the region of later rows.
TEST_F(MenuTest, AnEmptyRangeOfRowsStillSetsTheClippingRectangle) {
    Start();
    MenuScrollText roll;
    roll.SetArea(VRect(0, 30, 200, 100));
    roll.SetScrollMode(MenuScrollText::DrawMode::Clipped, MenuScrollText::Orientation::Horizontal,
                       MenuScrollText::Direction::Leftwards, HorizontalAlign::Left, VerticalAlign::Top);
    roll.SetScrollType(MenuScrollText::ScrollType::Wrap);
    roll.AddRowsFromTextIdRange(13001, 13000);
    EXPECT_TRUE(roll.GetRows().empty());
    roll.AddRow("row");
    roll.Update(10);
    const URect& rect = roll.GetRows()[0].rect;
    EXPECT_EQ(rect.position.y.value, 30);
    EXPECT_NEAR(rect.position.x.value, 200, 1e-3);
}

TEST_F(MenuTest, AButtonShowsThePictureOfItsState) {
    Start({.width = 64, .height = 64});
    auto* button = menu->Add<MenuButton>();
    button->SetArea(PRect(8, 8, 16, 16));
    button->dropsFocusOffCursor = true;
    const Ref<Texture> white = MakeRef<Texture>(SolidImage(1, 1, Color32::kWhite));
    const Color32 colors[] = {Color32::kWhite, Color32::kRed, Color32::kGreen, Color32::kBlue};
    for (int state = 0; state < std::ssize(colors); ++state) {
        button->SetImageTexture("", white, static_cast<ButtonState>(state));
        button->SetImageColor(ColorF(colors[state]), static_cast<ButtonState>(state));
    }
    const auto shows = [&](ButtonState state) {
        Step();
        return CountPixels(DrawMenus(), colors[static_cast<int>(state)]) == 16 * 16;
    };

    EXPECT_TRUE(shows(ButtonState::Normal));
    PointAt({12, 12});
    EXPECT_TRUE(shows(ButtonState::Focused));
    button->SetLayering(ButtonLayering::NormalOnTop);
    EXPECT_TRUE(shows(ButtonState::Normal));
    button->SetLayering(ButtonLayering::StateOnly);

    button->SetDrawMode(ButtonDrawMode::Toggle);
    button->SetSelected(true);
    PointAt({50, 50});
    EXPECT_TRUE(shows(ButtonState::Pressed));
    button->SetFocusable(false);
    EXPECT_TRUE(shows(ButtonState::Disabled));
}

TEST_F(MenuTest, ADisabledButtonRewordsItsCaptionInANewLanguage) {
    constexpr int kYes = 14002;
    Start();
    Localization& localization = Localization::Instance();
    const auto speak = [&](const char* code) {
        localization.SetLanguage(Localization::FindLanguage(code));
        ASSERT_TRUE(localization.LoadTexts());
    };
    speak("EN");
    auto* enabled = menu->Add<MenuButton>();
    auto* disabled = menu->Add<MenuButton>();
    for (MenuButton* button : {enabled, disabled}) button->SetTextId(kYes);
    disabled->SetFocusable(false);
    const String english = TextManager::Instance().GetText(kYes);

    speak("DE");
    Step();
    EXPECT_NE(TextManager::Instance().GetText(kYes), english);
    EXPECT_EQ(disabled->GetCaption().GetText(), TextManager::Instance().GetText(kYes));
    EXPECT_EQ(enabled->GetCaption().GetText(), english);
    speak("EN");
}

TEST_F(MenuTest, TheControllerIconCyclesRound) {
    Start();
    MenuControllerIcon icon;
    icon.Update(1);
    icon.SetCycling(true);
    for (const int number : {1, 2, 3, 3, 4, 1}) {
        icon.Update(0.14f);
        EXPECT_THAT(icon.GetTextureName(), testing::EndsWith(std::to_string(number) + ".tga"));
        EXPECT_TRUE(icon.GetTexture());
    }
}

TEST_F(MenuTest, ASweepOverTextsLeavesNoTicksQueued) {
    Start();
    AudioPlayer& audio = AudioPlayer::Instance();
    MenuManager::Instance().Initialize();
    auto* text = menu->Add<MenuText>();
    text->SetFocusable();
    for (int i = 0; i < 20; ++i) text->FireEvent(MenuEvent::FocusGained);
    EXPECT_GT(audio.GetVoiceCount(), 0);

    audio.StopGroup("GLOBAL/Menu");
    Step();
    EXPECT_EQ(audio.GetVoiceCount(), 0);
}

TEST_F(MenuTest, ATextSpillsWhenItWrapsPastItsAreaOrHasAWordTooWideForIt) {
    Start({.graphics = true});
    const std::pair<const char*, bool> cases[] = {
        {"Career", false},
        {"A caption that has grown far too long for its box", true},
        {"Tanzmattenmeisterschaftsfinale", true},
    };
    for (const auto& [caption, spills] : cases) {
        auto* text = menu->Add<MenuText>();
        text->SetSize(PPoint(200, 40));
        text->SetText(caption);
        EXPECT_FALSE(text->Spills()) << "nothing is known before the text is drawn";
        DrawMenus();
        EXPECT_EQ(text->Spills(), spills) << caption;
        text->SetVisible(false);
    }
}

}  // namespace
}  // namespace tavrolo
