#include "game/frontend/credits/credits_roll.h"

#include <gtest/gtest.h>

namespace tavrolo {
namespace {

TEST(CreditsRoll, ARangeThatEndsWhereItStartsOrBeforeHasNoLinesAndIsOverAtOnce) {
    for (const auto& [start, end] : {std::pair(19000u, 19000u), {19073u, 19000u}}) {
        CreditsStateSettings settings;
        settings.startIndex = start;
        settings.endIndex = end;
        CreditsRoll roll(settings, {1280, 720});
        EXPECT_TRUE(roll.HasEnded()) << start << " to " << end;
        roll.Update(1);
        EXPECT_TRUE(roll.GetLogoAreas().empty());
    }
}

}  // namespace
}  // namespace tavrolo
