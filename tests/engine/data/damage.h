#pragma once

#include <cstdint>
#include <vector>

/// Every way to cut a file short, and every byte of it changed in turn.
inline std::vector<std::vector<uint8_t>> DamagedCopies(const std::vector<uint8_t>& sound) {
    std::vector<std::vector<uint8_t>> copies;
    for (size_t i = 0; i < sound.size(); ++i) {
        copies.emplace_back(sound.begin(), sound.begin() + i);
        copies.emplace_back(sound)[i] ^= 0xC1;
    }
    return copies;
}
