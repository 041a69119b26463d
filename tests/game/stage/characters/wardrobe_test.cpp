#include <gmock/gmock.h>

#include "game/stage/characters/dancer_studio.h"

namespace tavrolo {
namespace {

constexpr int kSlots = 6;

/// The game's own wardrobe in the game's own renderer. A file that is missing or damaged is reported, which fails.
class BakedWardrobe : public DancerStudio {
protected:
    void SetUp() override {
        DancerStudio::SetUp();
        Open({.width = 1280, .height = 720});
    }

    /// The stage has room for four.
    void AddToRow(const CustomizationOptions& options, int place, int count) {
        if (place == 0) CharacterManager::Instance().RemoveCharacters();
        const Vector3 position((static_cast<float>(place) - static_cast<float>(count - 1) / 2) * 0.9f, 0, 0);
        const Character& dancer = AddDancer(options, position);
        // Face, hair, top, bottom and shoes, and the skin that the top leaves bare.
        EXPECT_GE(dancer.materials.size(), 6u);
        for (const auto* material : dancer.materials) {
            EXPECT_THAT(std::string(material->texture->GetName()), testing::HasSubstr("male_"));
        }
    }

    void ShootFrom(const Vector3& position, std::string_view name) {
        camera.transform.SetTranslation(position);
        Advance(0);
        Shoot(name);
    }
};

TEST_F(BakedWardrobe, DressesTheSixCharacters) {
    for (const Gender gender : {Gender::Female, Gender::Male}) {
        for (int i = 0; i < 3; ++i) {
            CustomizationOptions options;
            options.SetGender(gender);
            options.SetMesh(Slot::Base, i);
            options.ApplyDefaults();
            AddToRow(options, i, 3);
        }
        const std::string name = gender == Gender::Female ? "wardrobe_women" : "wardrobe_men";
        ShootFrom({0, 1, -2.6f}, name);
        ShootFrom({0, 1.55f, -0.9f}, name + "_close");
    }
}

class BakedWardrobeOf : public BakedWardrobe, public testing::WithParamInterface<Gender> {};

TEST_P(BakedWardrobeOf, HasEveryPieceThatACareerUnlocks) {
    constexpr int kPieceCounts[kSlots] = {3, 8, 4, 8, 8, 8};
    for (int i = 0; i < 8; ++i) {
        CustomizationOptions options;
        options.SetGender(GetParam());
        for (int index = 0; index < kSlots; ++index) {
            const auto slot = static_cast<Slot>(index);
            const auto& pieces = Wardrobe::Instance().GetConfig(GetParam(), slot).meshConfigs;
            ASSERT_EQ(std::ssize(pieces), kPieceCounts[index]);
            const int piece = i % kPieceCounts[index];
            ASSERT_EQ(pieces[piece].colorConfigs.size(), slot == Slot::Base ? 1u : 4u);
            options.SetMesh(slot, piece);
            options.SetColor(slot, slot == Slot::Base ? 0 : (i + index) % 4);
        }
        AddToRow(options, i % 4, 4);
        const std::string name = "wardrobe_" + std::to_string(static_cast<int>(GetParam())) + (i < 4 ? "a" : "b");
        if (i % 4 == 3) ShootFrom({0, 1, -2.8f}, name);
    }
}

/// Each piece in each of its colourings, the other slots at their defaults, four colourings to a row. Pieces are baked
/// apart, so this covers what a combination can load; the rows are the contact sheets of the wardrobe.
TEST_P(BakedWardrobeOf, DressesEveryPieceInEveryColouring) {
    const Gender gender = GetParam();
    for (int index = 0; index < kSlots; ++index) {
        const auto slot = static_cast<Slot>(index);
        const auto& pieces = Wardrobe::Instance().GetConfig(gender, slot).meshConfigs;
        for (int piece = 0; piece < std::ssize(pieces); ++piece) {
            const int colourings = static_cast<int>(pieces[piece].colorConfigs.size());
            ASSERT_GT(colourings, 0);
            for (int color = 0; color < colourings; ++color) {
                CustomizationOptions options;
                options.SetGender(gender);
                options.ApplyDefaults();
                options.SetMesh(slot, piece);
                options.SetColor(slot, color);
                AddToRow(options, color, colourings);
            }
            const std::string name = "wardrobe_" + std::to_string(static_cast<int>(gender)) + "_" +
                                     std::to_string(index) + "_" + std::to_string(piece);
            const bool head = slot == Slot::Base || slot == Slot::Hair || slot == Slot::Glasses;
            ShootFrom(head ? Vector3{0, 1.45f, -2.3f} : Vector3{0, 1, -2.8f}, name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BakedWardrobeOf, testing::Values(Gender::Female, Gender::Male, Gender::Dee));

}  // namespace
}  // namespace tavrolo
