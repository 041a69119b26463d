#pragma once

#include <gmock/gmock.h>

#include "sinew/sinew.h"

namespace sinew {

struct Step {
    int16_t beat;
    uint8_t foot;
    int8_t turn;
    StringPtr label;
};

inline constexpr TypeDefinition StepType[] = {member::Int16("Beat"), member::UInt8("Foot"), member::Int8("Turn"),
                                              member::String("Label"), member::End()};

/// Has a member of every kind.
struct Routine {
    StringPtr name;
    Step opening;
    Ptr<Routine> next;
    Ptr<uint16_t> firstTempo;
    Array<uint16_t> tempos;
    Array<Step> steps;
    RefArray<Step> favourites;
    Variant extra;
    VariantArray points;
    Array<float> stale;
    Ptr<void> user;
    sinew_transform placement;
    float weight;
    int32_t score;
    uint32_t mask;
    uint16_t halves[4];
    uint8_t bytes[4];
};

inline constexpr TypeDefinition RoutineType[21] = {
    member::String("Name"),
    member::Inline("Opening", StepType),
    member::Reference("Next", RoutineType),
    member::Reference("FirstTempo", UInt16Type),
    member::Array("Tempos", UInt16Type),
    member::Array("Steps", StepType),
    member::RefArray("Favourites", StepType),
    member::Variant("Extra"),
    member::VariantArray("Points"),
    member::Array("Stale", Real32Type),
    member::EmptyReference("User"),
    member::Transform("Placement"),
    member::Real32("Weight"),
    member::Int32("Score"),
    member::UInt32("Mask"),
    member::Real16("Half", 2),
    member::BinormalInt16("Lean"),
    member::NormalUInt16("Reach"),
    member::BinormalInt8("Tilt"),
    member::NormalUInt8("Colour", 3),
    member::End(),
};
static_assert(Describes<Routine>(RoutineType));

/// With a cycle, shared objects and strings, and an array that is met after its first element.
struct SampleTree {
    SampleTree() = default;
    SampleTree(const SampleTree&) = delete;

    char sameText[5] = "left";
    uint16_t tempos[3] = {120, 0x1234, 90};
    Step steps[2] = {{-2, 1, -1, "left"}, {0x0102, 200, 3, sameText}};
    Step spin = {7, 0, 4, "spin"};
    Ptr<Step> favourites[3] = {&spin, nullptr, &spin};
    float points[6] = {1, 2, 3, 4, 5, 6};
    Routine root = {"root",
                    {300, 2, 0, nullptr},
                    &root,
                    tempos,
                    {3, tempos},
                    {2, steps},
                    {3, favourites},
                    {StepType, &spin},
                    {TripleType, 2, points},
                    {0, points},
                    this,
                    kIdentityTransform,
                    0.5f,
                    -7,
                    0x01020304,
                    {1, 2, 0x0304, 4},
                    {5, 6, 7, 8}};

    void ExpectSameAs(const Routine& copy) const {
        using testing::ElementsAreArray;
        EXPECT_STREQ(copy.name, "root");
        EXPECT_EQ(copy.opening.beat, 300);
        EXPECT_FALSE(copy.opening.label);
        EXPECT_EQ(copy.next.Get(), &copy);
        EXPECT_EQ(*copy.firstTempo, 120);
        EXPECT_THAT(std::span(copy.tempos.data(), copy.tempos.size()), ElementsAreArray(tempos));
        ASSERT_EQ(copy.steps.Count, 2);
        EXPECT_EQ(std::memcmp(&copy.steps[1], &steps[1], offsetof(Step, label)), 0);
        EXPECT_STREQ(copy.steps[0].label, "left");
        EXPECT_EQ(copy.steps[0].label.Get(), copy.steps[1].label.Get());
        ASSERT_EQ(copy.favourites.Count, 3);
        EXPECT_EQ(copy.favourites[0]->beat, 7);
        EXPECT_FALSE(copy.favourites[1]);
        EXPECT_EQ(copy.favourites[2].Get(), copy.extra.Object.Get());
        EXPECT_TRUE(DataTypesAreEqualWithNames(copy.extra.Type, StepType));
        EXPECT_TRUE(DataTypesAreEqualWithNames(copy.points.Type, TripleType));
        EXPECT_THAT(std::span(static_cast<float*>(copy.points.Items.Get()), 3 * copy.points.Count),
                    ElementsAreArray(points));
        EXPECT_FALSE(copy.stale.Items);
        EXPECT_FALSE(copy.user);
        EXPECT_EQ(std::memcmp(&copy.placement, &root.placement, sizeof copy - offsetof(Routine, placement)), 0);
    }
};

}  // namespace sinew
