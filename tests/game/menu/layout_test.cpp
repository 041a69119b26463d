#include "game/menu/effects/highlight_effects.h"
#include "game/menu/effects/menu_fade_effect.h"
#include "game/menu/effects/menu_scale_up_effect.h"
#include "game/menu/items/menu_scale_image.h"
#include "game/menu/menu_fixture.h"

namespace tavrolo {
namespace {

TEST(MenuUnits, AreReadFromText) {
    const struct {
        const char* text;
        Axis axis;
        UScalar expected;
    } cases[] = {
        {"50fx", Axis::None, Fx(50)},          {"50%", Axis::Vertical, {50, Unit::ParentY}},
        {"12", Axis::Vertical, Py(12)},        {"12", Axis::None, Px(0)},
        {"-1.5v", Axis::Horizontal, Vx(-1.5)}, {"3ly", Axis::Horizontal, {3, Unit::LocalY}},
    };
    for (const auto& [text, axis, expected] : cases) {
        EXPECT_EQ(UScalar::FromString(text, axis).ToString(), expected.ToString()) << text;
    }
}

TEST_F(MenuTest, UnitsFollowTheScreenAndTheFrames) {
    UnitConverter::Instance().SetScreenSize({1280, 720});
    EXPECT_FLOAT_EQ((Fx(50) + Px(10)).value, 50.78125f);
    URect rect = VRect(8, 8, 8, 8);
    rect.Union(PRect(0, 15, 10, 25));
    EXPECT_EQ(rect.ToPixels(), FloatRect(0, 10, 20, 30));

    const UnitFrame outer(VPoint(400, 80));
    const UVector2 half({50, 50}, Unit::ParentX);
    {
        const UnitFrame inner(half);
        EXPECT_EQ(inner.GetSize(), Vector2(250, 50));
    }
    EXPECT_EQ(half.ToPixels(), Vector2(640, 360));
    const UnitFrame empty(UVector2({50, 50}, Unit::LocalX));
    EXPECT_EQ((UScalar{1, Unit::LocalX} + Px(5)).value, 1);
}

class MenuScreenSizeTest : public MenuTest, public testing::WithParamInterface<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenSizeTest, testing::Values(std::pair(1280, 720), std::pair(1024, 768)));

TEST_P(MenuScreenSizeTest, NestedItemsAreDrawnAndHitWhereTheyShouldBe) {
    const auto [width, height] = GetParam();
    Start({.width = width, .height = height});
    menu->SetSizeMode(Menu::SizeMode::Reference);
    MenuItem* panel = menu->Add();
    panel->Place(VRect(24, 0, 240, 96), Align::Center, Align::Center);
    panel->SetScale({2, 2});
    panel->SetAngle(90);
    auto* corner = menu->Add<MenuImage>("", panel);
    corner->Place(URect({0, 0, 25, 50}, Unit::ParentX), Align::TopRight, Align::TopRight);

    // A quarter turn anticlockwise stands the panel up, with its top right corner at the top left.
    const float unit = height / 576.0f;
    const FloatRect expected(width / 2 + (24 - 96) * unit, height / 2 - 240 * unit, 96 * unit, 120 * unit);
    const Image image = DrawMenus();
    int wrong = 0;
    for (int y = 0; y < height; y += 3) {
        for (int x = 0; x < width; x += 3) {
            const Vector2 point(x + 0.5f, y + 0.5f);
            wrong += (image.GetPixel(x, y).G() == 255) != expected.Contains(point);
            wrong += corner->HitTest(point) != expected.Contains(point);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(MenuTest, ChildrenWidenTheBoundsUnlessTheyStandApart) {
    MenuItem parent;
    parent.Place(PRect(100, 0, 20, 20), Align::TopRight);
    MenuItem* child = parent.AddChild();
    child->SetArea(PRect(0, 0, 50, 10));
    EXPECT_EQ(parent.LayOutTree(), FloatRect(50, 0, 50, 20));
    child->SetLayoutFlags(MenuItem::kNewBlock);
    EXPECT_EQ(parent.LayOutTree(), FloatRect(80, 0, 20, 20));
}

TEST_F(MenuTest, ImagesKeepTheirTexelsAndNinePartsTheirCorners) {
    Start({});
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, Color32(x * 16, y * 16, (x ^ y) % 2 * 255));
    }
    const Ref<Texture> texture = MakeRef<Texture>(picture);
    auto* plain = menu->Add<MenuImage>();
    plain->SetTexture("", texture);
    plain->SetArea(PRect(10, 20, 16, 16));
    auto* box = menu->Add<MenuScaleImage>();
    box->SetTexture("", texture);
    box->SetUVCenter({0.25f, 0.25f, 0.5f, 0.5f});
    box->SetArea(PRect(100, 100, 216, 66));

    const Image image = DrawMenus();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(image.GetPixel(10 + x, 20 + y), picture.GetPixel(x, y));
    }
    for (const int y : {0, 3, 12, 15}) {
        for (const int x : {0, 3, 12, 15}) {
            EXPECT_EQ(image.GetPixel(x + (x < 8 ? 100 : 300), y + (y < 8 ? 100 : 150)), picture.GetPixel(x, y));
        }
    }
}

TEST_F(MenuTest, AMissingPictureIsReportedAndShowsInCyanUnderTheFocusTint) {
    Start({.width = 64, .height = 64});
    auto* image = menu->Add<MenuImage>();
    image->SetTexture("nowhere.tga");
    EXPECT_EQ(TakeReports(), "couldn't find texture nowhere.tga\n");
    image->SetArea(PRect(0, 0, 8, 8));
    image->SetFocusable();
    image->AddEffect<MenuColorEffect>(MenuEvent::Focused);

    menu->SetFocus(image);
    Step();
    EXPECT_EQ(CountPixels(DrawMenus(), Color32(0, 119, 0)), 64);
    menu->ClearFocus();
    Step();
    EXPECT_EQ(CountPixels(DrawMenus(), Color32(0, 255, 255)), 64);
}

TEST(MenuEffects, FadeEasesAndSurvivesHavingNoDuration) {
    MenuFadeEffect fade;
    fade.PlayForward();
    fade.Update(0);
    EXPECT_EQ(fade.GetProgress(), 1);

    fade.duration = 0.5f;
    fade.easeOut = 1;
    fade.PlayForward(true);
    fade.PlayBackward();
    fade.Update(0.25f);
    EXPECT_NEAR(fade.GetProgress(), std::sqrt(0.5), 1e-6);
    fade.Update(0.3f);
    EXPECT_EQ(fade.GetState(), MenuFadeEffect::State::AtStart);
}

TEST(MenuEffects, ScaleUpWaitsGrowsAndPulses) {
    MenuScaleUpEffect effect;
    effect.delay = 0.7f;
    effect.Setup(1, 1, 0.2f, 0.25f);
    effect.Trigger();
    for (const auto& [dt, scale] : {std::pair(0.6f, 0.0f), {0.3f, 0.5f}, {0.7f, 1}, {0.6f, 1.25f}, {1.2f, 1}}) {
        effect.Update(dt);
        EXPECT_NEAR(effect.GetCurrentScale(), scale, 1e-4);
    }
    effect.Reset();
    effect.Trigger();
    effect.Update(0.2f);
    EXPECT_NEAR(effect.GetCurrentScale(), 0.5f, 1e-4);
}

// Each pulse swells the item and lets it fall back, however often the effect restarts and however long a frame is.
TEST(MenuEffects, ScaleUpPulsesItsCountAfterEveryResetAndNeverShrinks) {
    constexpr float kTarget = 1;
    const auto countPulses = [](MenuScaleUpEffect& effect, float dt, float seconds) {
        int pulses = 0;
        bool swollen = false;
        for (float clock = 0; clock < seconds; clock += dt) {
            effect.Update(dt);
            EXPECT_GE(effect.GetCurrentScale(), kTarget - 1e-5f) << clock;
            const bool now = effect.GetCurrentScale() > kTarget + 1e-3f;
            pulses += now && !swollen;
            swollen = now;
        }
        return pulses;
    };

    MenuScaleUpEffect effect;
    effect.startScale = kTarget;
    effect.Setup(3, 0.25f, 0.5f, 0.3f);
    for (int showing = 0; showing < 2; ++showing) {
        effect.Reset();
        effect.Trigger();
        EXPECT_EQ(countPulses(effect, 1 / 60.0f, 4), 3) << showing;
    }

    MenuScaleUpEffect endless;
    endless.startScale = kTarget;
    endless.Setup(-1, 0.25f, 0.5f, 0.3f);
    endless.Trigger();
    countPulses(endless, 1.1f, 20);
}

}  // namespace
}  // namespace tavrolo
