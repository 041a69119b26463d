#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "sinew/core/memory.h"

namespace sinew {

/// Finds where the next few bytes of a buffer occurred before: hash chains of positions, newest first. The tables are
/// sized to the buffer, which is borrowed, and the links form a ring that forgets what has left the window.
class PrefixChains {
public:
    PrefixChains(std::span<const uint8_t> data, uint32_t prefixLength, uint32_t window)
        : data(data),
          prefixLength(prefixLength),
          window(window),
          links(std::bit_ceil(std::clamp<size_t>(data.size(), 2, window + 1)), kNone),
          heads(links.size(), kNone),
          hashShift(32 - std::countr_zero(heads.size())) {}

    /// Positions must be inserted in order.
    void Insert(uint32_t position) {
        if (!HasPrefix(position)) return;
        uint32_t& head = heads[Hash(position)];
        links[position & (links.size() - 1)] = head;
        head = position;
    }

    /// Calls visit(distance) for up to `limit` earlier positions that may share the prefix, until it returns false.
    template <class Visit>
    void ForEachCandidate(uint32_t position, int limit, Visit visit) const {
        if (!HasPrefix(position)) return;
        uint32_t earlier = heads[Hash(position)];
        for (; limit > 0 && earlier != kNone && position - earlier <= window; --limit) {
            if (!visit(position - earlier)) return;
            earlier = links[earlier & (links.size() - 1)];
        }
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    bool HasPrefix(uint32_t position) const { return position + prefixLength <= data.size(); }

    uint32_t Hash(uint32_t position) const {
        constexpr uint32_t kGoldenRatio = 0x9E3779B1;
        uint32_t prefix = 0;
        for (uint32_t i = 0; i < prefixLength; ++i) prefix = prefix << 8 | data[position + i];
        return prefix * kGoldenRatio >> hashShift;
    }

    std::span<const uint8_t> data;
    uint32_t prefixLength;
    uint32_t window;
    Vector<uint32_t> links;
    Vector<uint32_t> heads;
    int hashShift;
};

}  // namespace sinew
