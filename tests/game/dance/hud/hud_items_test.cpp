#include "game/dance/dance_fixture.h"
#include "game/dance/hud/assistant.h"
#include "game/dance/hud/classic_gesture_dance_bar.h"
#include "game/dance/hud/gesture_hud.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/input_indicators.h"
#include "game/dance/judging/gesture_event.h"
#include "game/menu/menu_manager.h"
#include "game/menu/register_classes.h"

namespace tavrolo {
namespace {

using enum InputType;

/// The items that a layout may place in the HUD by their class names.
class HudItemsTest : public DanceTest {
protected:
    template <class T>
    T& Place(const char* className, const UVector2& position, const UVector2& size = {}) {
        auto* item = dynamic_cast<T*>(Hud::Instance().GetMenu()->CreateItem(className));
        EXPECT_TRUE(item) << className;
        item->SetPosition(position);
        if (size.x.value > 0) item->SetSize(size);
        return *item;
    }

    void AddMove(float time, const char* move, float duration = 1) {
        auto event = std::make_unique<GestureEvent>();
        event->time = time;
        event->duration = duration;
        event->SetGestureName(move);
        TheSong().AppendEvent(std::move(event));
    }

    Image Shoot(std::string_view name) {
        return Screenshot(name, [] {
            DrawFilledRect(0, 0, 1280, 720, Color32(17, 27, 54));
            MenuManager::Instance().Draw();
        });
    }
};

TEST_F(HudItemsTest, EachItemThatALayoutPlacesShowsTheSong) {
    Prepare(DeviceType::Keyboard, true);
    // Only these items show: the player's own are hidden.
    MenuItem& root = *Hud::Instance().GetMenu()->GetRoot();
    for (int i = 0; i < root.GetChildCount(); ++i) root.GetChild(i)->SetVisible(false);

    auto& steps = Place<ControllerInputIndicator>("ControllerInputIndicator", VPoint(330, 200));
    auto& ring = Place<GestureInputIndicator>("GestureInputIndicator", VPoint(610, 10));
    ring.SetScale({0.75f, 0.75f});
    ring.runningColor = ColorF::kWhite;
    auto& coolness = Place<CoolnessBar>("CoolnessBar", VPoint(180, 420), VPoint(300, 36));
    coolness.value = 0.5f;
    auto& meter = Place<GestureHud>("GestureHud", VPoint(650, 400), VPoint(200, 50));
    meter.level = 0.8f;
    meter.SetSpeed(0.6f);
    auto& dial = Place<ClassicGestureDanceBar>("ClassicGestureDanceBar", VPoint(20, 20));
    dial.bonusPower = 0.6f;
    dial.feedback = 0.5f;
    dial.feedbackColor = ColorF::kWhite;
    auto& hint = Place<Assistant>("Assistant", VPoint(545, 250));
    hint.AddEffectByName("BeatEffect");

    AddStep(1.6f, LeftStickDown);
    AddStep(2, LeftStickLeft);
    AddStep(2, LeftStickRight);
    AddStep(2.6f, LeftStickUp);
    AddMove(1, "MiddleLeftRightGesture", 2);
    AddMove(3.2f, "ClapGesture");
    AddMove(4.6f, "TwistGesture");
    Begin();
    TapAt(1.6f, LeftStickDown);
    RunTo(1.7f);
    const Image image = Shoot("hud_items");

    // Two full segments of the gauge, and half of the third, in its own colour.
    const auto pixel = [&](const MenuItem& item, float x, float y) {
        const Vector2 at = TransformPoint2D(item.GetWorldTransform(), {x, y});
        return image.GetPixel(TruncateToInt(at.x), TruncateToInt(at.y));
    };
    const Vector2 gauge = coolness.GetPixelSize();
    const auto lit = [&](float part) { return pixel(coolness, gauge.x * part, gauge.y * 0.6f).R() > 150; };
    EXPECT_TRUE(lit(0.1f) && lit(0.3f) && lit(0.45f));
    EXPECT_FALSE(lit(0.55f) || lit(0.7f) || lit(0.9f));
    EXPECT_EQ(coolness.outlineColor, ColorF::kWhite);

    EXPECT_TRUE(meter.GetUpper()->IsVisible());
    EXPECT_GT(dial.GetShownFeedback(), 0.45f);
    EXPECT_EQ(steps.player, 0);
}

TEST_F(HudItemsTest, ALowGaugeBlinksItsOutlines) {
    Prepare();
    auto& coolness = Place<CoolnessBar>("CoolnessBar", {});
    coolness.value = 0.1f;
    const struct {
        float dt;
        ColorF outline;
    } frames[] = {{0.1f, ColorF::kWhite}, {0.15f, ColorF::kRed}, {0.2f, ColorF::kWhite}, {0.2f, ColorF::kRed}};
    for (const auto& [dt, outline] : frames) {
        coolness.Update(dt);
        EXPECT_EQ(coolness.outlineColor, outline) << dt;
    }
}

TEST_F(HudItemsTest, TheMeterLightsOneArrowOutsideItsDeadZone) {
    Prepare();
    auto& meter = Place<GestureHud>("GestureHud", {});
    ASSERT_TRUE(meter.GetUpper() && meter.GetLower());
    EXPECT_EQ(meter.GetUpper()->GetParent(), &meter);
    Menu& hud = *Hud::Instance().GetMenu();
    EXPECT_EQ(hud.GetItem(meter.GetLower()->GetIndex()), meter.GetLower());
    const struct {
        float speed, upper, lower;
    } cases[] = {{0.15f, 0, 0}, {0.16f, 0.16f, 0}, {-0.15f, 0, 0}, {-0.5f, 0, -0.5f}};
    for (const auto& [speed, upper, lower] : cases) {
        meter.SetSpeed(speed);
        EXPECT_EQ(meter.GetUpper()->speed, upper) << speed;
        EXPECT_EQ(meter.GetLower()->speed, lower) << speed;
    }

    // Outside a dance there is no HUD to hold the arrows.
    Hud::Instance().Unload();
    const std::unique_ptr<MenuItem> loose = MenuItemFactory::Instance().Create("GestureHud");
    auto& alone = dynamic_cast<GestureHud&>(*loose);
    EXPECT_EQ(alone.GetChildCount(), 0);
    alone.SetSpeed(1);
    Hud::Instance().Load();
}

TEST_F(HudItemsTest, AMeterMadeOutsideTheHudListsNothingWithIt) {
    Prepare();
    Menu& hud = *Hud::Instance().GetMenu();
    const int listed = hud.GetItemCount();
    {
        // As a cast or a tool would make one while a dance runs. Arrows that it put into the HUD would outlive it
        // there, listed by the HUD under a parent that is gone.
        const std::unique_ptr<MenuItem> loose = MenuItemFactory::Instance().Create("GestureHud");
        auto& alone = dynamic_cast<GestureHud&>(*loose);
        EXPECT_EQ(alone.GetChildCount(), 0);
        alone.SetSpeed(1);
    }
    EXPECT_EQ(hud.GetItemCount(), listed);
    EXPECT_FALSE(hud.GetCast().FindMember(String::CreateFormatted("Hud_%i", listed + 1)));

    // Taken into the HUD later, it gets its arrows there.
    auto* adopted = hud.AddItem(std::make_unique<GestureHud>());
    ASSERT_TRUE(adopted->GetUpper());
    EXPECT_EQ(adopted->GetUpper()->GetParent(), adopted);
    EXPECT_EQ(hud.GetItemCount(), listed + 3);
}

TEST_F(HudItemsTest, TheHintTurnsOverAfterEachSecondAndTheBeatEffectTurnsItsItem) {
    Prepare();
    Assistant hint;
    for (const auto& [dt, frame] : {std::pair{0.6f, 0}, {0.4f, 0}, {0.01f, 1}, {1.0f, 1}, {0.02f, 0}}) {
        hint.Update(dt);
        EXPECT_EQ(hint.GetFrame(), frame);
    }

    BeatEffect effect;
    EXPECT_FLOAT_EQ(effect.GetOpacity(), 0.5f);
    effect.Update(0.5f);
    EXPECT_FLOAT_EQ(effect.angle, 2.5f);
    EXPECT_FLOAT_EQ(effect.GetOpacity(), 0.75f);
    EXPECT_GE(effect.scale, 1);
    EXPECT_LE(effect.scale, 1.05f);
}

}  // namespace
}  // namespace tavrolo
