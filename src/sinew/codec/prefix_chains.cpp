#include "sinew/codec/prefix_chains.h"

namespace sinew {
namespace {

/// Entries for the chains of two-, three- and four-byte prefixes: longer prefixes are rarer, and repay more heads.
uint32_t TableSize(uint32_t prefixLength, uint32_t window) {
    constexpr uint32_t kFewest = 7;
    struct Rule {
        int shift;
        uint32_t less;
    };
    constexpr Rule kRules[] = {{4, 7}, {3, 29}, {2, 41}};
    const Rule rule = kRules[prefixLength - PrefixChains::kShortestPrefix];
    const uint32_t scaled = window >> rule.shift;
    return scaled > rule.less + kFewest ? scaled - rule.less : kFewest;
}

}  // namespace

PrefixChains::PrefixChains(std::span<const uint8_t> data, uint32_t window)
    : data(data), nodes(std::clamp<size_t>(data.size(), 1, std::max(window, 1u))) {
    for (uint32_t index = 0; index < kTableCount; ++index) {
        Table& table = tables[index];
        table.index = index;
        table.prefixLength = kShortestPrefix + index;
        table.heads.assign(TableSize(table.prefixLength, window), kNone);
    }
}

uint32_t PrefixChains::Hash(const Table& table, uint32_t position) const {
    uint32_t prefix = 0;
    for (uint32_t i = 0; i < table.prefixLength; ++i) prefix = prefix << 8 | data[position + i];
    // Folded down digit by digit, in the base of the table's size.
    const auto size = static_cast<uint32_t>(table.heads.size());
    while (prefix >= size) prefix = prefix / size + prefix % size;
    return prefix;
}

bool PrefixChains::ContinuesRun(uint32_t position) const {
    if (position == 0 || !HasPrefix(position, kLongestPrefix)) return false;
    const uint8_t* const first = &data[position - 1];
    return std::all_of(first + 1, first + 1 + kLongestPrefix, [&](uint8_t byte) { return byte == *first; });
}

void PrefixChains::Insert(uint32_t position) {
    const auto ringSize = static_cast<uint32_t>(nodes.size());
    const uint32_t node = position % ringSize;
    if (nodes[node].position != kNone) Unlink(node);
    // A run of equal bytes keeps one node, at its newest position, so that a long run is no long chain.
    const uint32_t before = (position + ringSize - 1) % ringSize;
    if (ContinuesRun(position) && nodes[before].position == position - 1) Unlink(before);
    Link(node, position);
}

void PrefixChains::Link(uint32_t node, uint32_t position) {
    Node& linked = nodes[node];
    linked.position = position;
    for (Table& table : tables) {
        if (!HasPrefix(position, table.prefixLength)) continue;
        uint32_t& head = table.heads[Hash(table, position)];
        linked.next[table.index] = head;
        linked.previous[table.index] = kNone;
        if (head != kNone) nodes[head].previous[table.index] = node;
        head = node;
    }
}

void PrefixChains::Unlink(uint32_t node) {
    Node& unlinked = nodes[node];
    for (Table& table : tables) {
        if (!HasPrefix(unlinked.position, table.prefixLength)) continue;
        const uint32_t next = unlinked.next[table.index], previous = unlinked.previous[table.index];
        (previous != kNone ? nodes[previous].next[table.index] : table.heads[Hash(table, unlinked.position)]) = next;
        if (next != kNone) nodes[next].previous[table.index] = previous;
    }
    unlinked.position = kNone;
}

}  // namespace sinew
