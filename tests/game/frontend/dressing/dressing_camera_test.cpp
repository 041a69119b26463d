#include "game/frontend/dressing/dressing_camera.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tavrolo {
namespace {

using Framing = DressingCamera::Framing;

/// Where Ry(across) x Rx(down) turns the camera's +Z, worked out by hand in double precision.
Vector3 LookFrom(double degreesAcross, double degreesDown) {
    const double across = degreesAcross * std::numbers::pi / 180, down = degreesDown * std::numbers::pi / 180;
    return Vector3(static_cast<float>(std::sin(across) * std::cos(down)), static_cast<float>(-std::sin(down)),
                   static_cast<float>(std::cos(across) * std::cos(down)));
}

void ExpectNear(const Vector3& at, const Vector3& expected) {
    EXPECT_NEAR(at.x, expected.x, 1e-5f);
    EXPECT_NEAR(at.y, expected.y, 1e-5f);
    EXPECT_NEAR(at.z, expected.z, 1e-5f);
}

/// The ease of a glide, `elapsed` seconds into `duration`.
float Ease(float elapsed, float duration) {
    return static_cast<float>(0.5 - std::sin(elapsed / duration * std::numbers::pi + std::numbers::pi / 2) * 0.5);
}

class DressingCameraTest : public testing::Test {
protected:
    DressingCameraTest() {
        settings.cameraAnimationDuration = 0.8f;
        for (int record = 0; record < std::ssize(settings.cameraSetups); ++record) {
            CustomizationCameraSetup& setup = settings.cameraSetups[record];
            setup.posBody = {static_cast<float>(record), 1, -1};
            setup.posHead = {static_cast<float>(record), 2, -1.5f};
            setup.posShoes = {static_cast<float>(record), 0.5f, -2};
            setup.angleHBody = 10, setup.angleVBody = 0;
            setup.angleHHead = 40, setup.angleVHead = 0;
            setup.angleHShoes = 170, setup.angleVShoes = 25;
        }
        camera.SetCharacter(Gender::Female, 0);
        camera.Enter();
        camera.Step(0);
    }

    Vector3 Position() const { return camera.GetTransform().GetTranslation(); }
    Vector3 Look() const { return camera.GetTransform().GetRotation().Rotate({0, 0, 1}); }

    CustomizationSettings settings;
    DressingCamera camera{settings};
};

TEST_F(DressingCameraTest, EachCharacterHasTheRecordOfItsGender) {
    const struct {
        Gender gender;
        int character, record;
    } cases[] = {
        {Gender::Female, 0, CustomizationSettings::kFirstFemaleSetup},
        {Gender::Female, 1, CustomizationSettings::kFirstFemaleSetup + 1},
        {Gender::Male, 3, CustomizationSettings::kFirstMaleSetup},
        {Gender::Male, 4, CustomizationSettings::kFirstMaleSetup + 1},
        // Out of range counts as the nearest end.
        {Gender::Female, 5, CustomizationSettings::kFirstFemaleSetup + 2},
        {Gender::Male, 1, CustomizationSettings::kFirstMaleSetup},
        {Gender::Female, -2, CustomizationSettings::kFirstFemaleSetup},
    };
    for (const auto& [gender, character, record] : cases) {
        camera.SetCharacter(gender, character);
        camera.Enter();
        EXPECT_EQ(Position().x, static_cast<float>(record)) << character;
    }
}

TEST_F(DressingCameraTest, AGlideEasesBetweenTheViewsAndKeepsItsClockWhenRetargeted) {
    const float duration = settings.cameraAnimationDuration;
    const CustomizationCameraSetup& setup = settings.cameraSetups[CustomizationSettings::kFirstFemaleSetup];
    ExpectNear(Position(), setup.posBody);
    ExpectNear(Look(), LookFrom(10, 0));

    camera.MoveTo(Framing::Head);
    ASSERT_TRUE(camera.Step(duration / 4));
    const float w = Ease(duration / 4, duration);
    ExpectNear(Position(), setup.posBody + (setup.posHead - setup.posBody) * w);
    // About one axis, the arc is a plain turn by the same share.
    ExpectNear(Look(), LookFrom(10 + 30 * w, 0));

    camera.MoveTo(Framing::Shoes);
    camera.Step(duration / 4);
    EXPECT_TRUE(camera.IsBlending());
    ExpectNear(Position(), setup.posBody + (setup.posShoes - setup.posBody) * Ease(duration / 2, duration));

    camera.Step(duration / 2);
    EXPECT_FALSE(camera.IsBlending());
    ExpectNear(Position(), setup.posShoes);
    ExpectNear(Look(), LookFrom(170, 25));
    EXPECT_FALSE(camera.Step(0.1f));
}

TEST_F(DressingCameraTest, AnEditOfTheSettingsMovesACameraAtRest) {
    EXPECT_FALSE(camera.Step(0.1f));
    CustomizationCameraSetup& setup = settings.cameraSetups[CustomizationSettings::kFirstFemaleSetup];
    setup.posBody = {4, 3, -2};
    EXPECT_FALSE(camera.Step(0.1f)) << "nothing said that the settings changed";
    settings.changed = true;
    ASSERT_TRUE(camera.Step(0.1f));
    ExpectNear(Position(), setup.posBody);
    EXPECT_FALSE(settings.changed);
    EXPECT_FALSE(camera.Step(0.1f));
}

// The ease divides by the duration: a zero would put the camera at 0 / 0.
TEST_F(DressingCameraTest, WithoutADurationTheCameraJumpsToTheView) {
    settings.cameraAnimationDuration = 0;
    camera.Enter();
    camera.Step(0);
    const CustomizationCameraSetup& setup = settings.cameraSetups[CustomizationSettings::kFirstFemaleSetup];
    ExpectNear(Position(), setup.posBody);

    camera.MoveTo(Framing::Head);
    camera.Step(1 / 60.0f);
    ExpectNear(Position(), setup.posHead);
    ExpectNear(Look(), LookFrom(40, 0));
    EXPECT_FALSE(camera.IsBlending());
}

// Two views that look the same way give a dot product that may round to just above 1, whose arc cosine is no number.
TEST_F(DressingCameraTest, ViewsThatLookTheSameWayGlideWithoutTurning) {
    float across = 0;
    for (; across < 90; across += 0.25f) {
        const Quaternion turn = Quaternion(kAxisY, DegreesToRadians(across)) * Quaternion(kAxisX, DegreesToRadians(7));
        if (turn.Dot(turn) > 1) break;
    }
    ASSERT_LT(across, 90) << "no angle rounds above 1";
    for (CustomizationCameraSetup& setup : settings.cameraSetups) {
        setup.angleHBody = setup.angleHHead = across;
        setup.angleVBody = setup.angleVHead = 7;
    }
    camera.Enter();
    camera.Step(0);
    camera.MoveTo(Framing::Head);
    camera.Step(settings.cameraAnimationDuration / 2);
    ExpectNear(Look(), LookFrom(across, 7));
}

}  // namespace
}  // namespace tavrolo
