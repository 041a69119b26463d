#include "sinew/codec/prefix_chains.h"

#include <string_view>
#include <vector>

#include <gmock/gmock.h>

namespace sinew {
namespace {

std::vector<uint32_t> Candidates(std::string_view text, uint32_t window, uint32_t prefixLength, uint32_t at) {
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    PrefixChains chains(bytes, window);
    for (uint32_t position = 0; position < at; ++position) chains.Insert(position);
    std::vector<uint32_t> distances;
    chains.ForEachCandidate(prefixLength, at, [&](uint32_t distance) {
        // Other prefixes may share a chain; these are the ones that match.
        if (text.substr(at - distance, prefixLength) == text.substr(at, prefixLength)) distances.push_back(distance);
        return true;
    });
    return distances;
}

TEST(PrefixChains, OfferTheNearestFirstAndNothingBeyondTheWindow) {
    using testing::ElementsAre;
    const std::string_view text = "abcdXabcdYabcdZ";
    EXPECT_THAT(Candidates(text, 100, 4, 10), ElementsAre(5, 10));
    EXPECT_THAT(Candidates(text, 100, 2, 10), ElementsAre(5, 10));
    EXPECT_THAT(Candidates(text, 9, 4, 10), ElementsAre(5));
    EXPECT_THAT(Candidates(text, 5, 3, 10), ElementsAre(5));
    EXPECT_THAT(Candidates(text, 4, 3, 10), ElementsAre());
    // The last bytes have no four-byte prefix, but shorter ones.
    EXPECT_THAT(Candidates(text.substr(0, 14), 100, 4, 11), ElementsAre());
    EXPECT_THAT(Candidates(text.substr(0, 14), 100, 3, 11), ElementsAre(5, 10));
}

// In a run of equal bytes only the newest position stands for the run, so a long run is no long chain.
TEST(PrefixChains, KeepOnePositionOfARun) {
    using testing::ElementsAre;
    const std::string_view text = "aaaaaaaaaaaaaaaab";
    EXPECT_THAT(Candidates(text, 100, 4, 9), ElementsAre(1));
    EXPECT_THAT(Candidates(text, 100, 2, 9), ElementsAre(1));
    EXPECT_THAT(Candidates(text, 4, 4, 9), ElementsAre(1));
    // "aab" and "ab" are no part of the run, and stay.
    EXPECT_THAT(Candidates("aabxaabxaab", 100, 3, 8), ElementsAre(4, 8));
}

}  // namespace
}  // namespace sinew
