#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "sinew/core/memory.h"

namespace sinew {

/// Finds where the next two, three or four bytes of a buffer occurred before, no further back than the window: a
/// hash table of chains, newest first, for each of the three prefix lengths, all threaded through one ring of nodes
/// with a node for each position of the window. The buffer is borrowed. Positions are inserted in order, and a
/// position's node is reused, and first taken out of its chains, when the window has passed it by.
class PrefixChains {
public:
    static constexpr uint32_t kShortestPrefix = 2, kLongestPrefix = 4;

    PrefixChains(std::span<const uint8_t> data, uint32_t window);

    void Insert(uint32_t position);

    /// Calls visit(distance) for each earlier position in the chain of the prefix of `prefixLength` bytes at
    /// `position`, nearest first, until it returns false. The chain may hold positions with other prefixes.
    template <class Visit>
    void ForEachCandidate(uint32_t prefixLength, uint32_t position, Visit visit) const {
        const Table& table = TableOf(prefixLength);
        if (!HasPrefix(position, prefixLength)) return;
        for (uint32_t node = table.heads[Hash(table, position)]; node != kNone; node = nodes[node].next[table.index]) {
            if (!visit(position - nodes[node].position)) return;
        }
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kTableCount = kLongestPrefix - kShortestPrefix + 1;

    // A position, and its neighbours in the chain of each prefix length.
    struct alignas(32) Node {
        uint32_t position = kNone;
        std::array<uint32_t, kTableCount> next;
        std::array<uint32_t, kTableCount> previous;
    };
    static_assert(sizeof(Node) == 32);

    struct Table {
        uint32_t index;
        uint32_t prefixLength;
        Vector<uint32_t> heads;
    };

    const Table& TableOf(uint32_t prefixLength) const { return tables[prefixLength - kShortestPrefix]; }
    bool HasPrefix(uint32_t position, uint32_t prefixLength) const { return position + prefixLength <= data.size(); }
    uint32_t Hash(const Table& table, uint32_t position) const;

    /// Whether the bytes from the one before `position` to the end of its longest prefix are all the same.
    bool ContinuesRun(uint32_t position) const;

    void Link(uint32_t node, uint32_t position);
    void Unlink(uint32_t node);

    std::span<const uint8_t> data;
    Vector<Node> nodes;  // The ring: position p has node p % size.
    std::array<Table, kTableCount> tables;
};

}  // namespace sinew
