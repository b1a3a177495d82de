#include "search/block_stacks.h"

#include <algorithm>

#include "search/search_places.h"

namespace {

// Counts at or past this are not told apart: the numbers must fit a field of 63 bits.
constexpr std::uint64_t too_many = std::uint64_t{1} << 63;

}  // namespace

unsigned block_stacks::bits_for(std::uint64_t count) {
    unsigned bits = 0;
    while (bits < 64 && (std::uint64_t{1} << bits) < count) {
        ++bits;
    }
    return bits;
}

block_stacks::block_stacks(const search_places& open)
    : most(open.blocks().size()), stack_of(open.count(), no_stack), height_of(open.count(), 0) {
    // A stack stands on the ground and runs up its column of places that take a block; the
    // places of a column with no ground under it, and the last, the start's own, lie in none,
    // and no set with a block there is numbered.
    for (std::uint32_t p = 0; p + 1 < open.count(); ++p) {
        if (!open.on_ground(p) || !open.takes_block(p)) {
            continue;
        }
        std::vector<std::uint32_t> column;
        for (std::uint32_t q = p; q != open.count() && open.takes_block(q);
             q = open.open_at(open.x(q), open.y(q) - 1)) {
            stack_of[q] = static_cast<std::uint32_t>(cells.size());
            height_of[q] = static_cast<std::uint32_t>(column.size());
            column.push_back(q);
        }
        cells.push_back(std::move(column));
    }
    // Past 63 blocks a number seldom fits 63 bits, and the table of ways grows as the square of
    // their count: such blocks keep their places.
    if (most == 0 || most > 63 || cells.empty()) {
        return;
    }
    sorted.resize(most);
    // A set is the stacks of its blocks, ascending with repeats, s0 <= s1 <= ...; numbered as
    // the choice of the distinct s0 < s1 + 1 < s2 + 2 ... among stacks + most - 1 things.
    things = cells.size() + most;
    // The numbers save a word or so a state, worth no more than a small part of the memory the
    // level's other tables take, some 100 bytes a place.
    if (things * (most + 1) > 4 * open.count()) {
        return;
    }
    ways.assign(things * (most + 1), 0);
    for (std::size_t n = 0; n < things; ++n) {
        ways[n] = 1;
        for (std::size_t k = 1; k <= most && n > 0; ++k) {
            // Both are capped already: their sum may pass 64 bits, so it is capped before it is
            // made.
            const std::uint64_t left = choose(n - 1, k - 1);
            const std::uint64_t right = choose(n - 1, k);
            ways[k * things + n] = left >= too_many - right ? too_many : left + right;
        }
    }
    const std::uint64_t largest = choose(things - 1, most);
    std::uint64_t loaded = 0;
    fits = largest < too_many && number(open.blocks(), loaded);
    number_bits = bits_for(largest);
}

std::size_t block_stacks::table_bytes() const {
    std::size_t bytes =
        (stack_of.capacity() + height_of.capacity() + sorted.capacity() + last.capacity()) *
            sizeof(std::uint32_t) +
        ways.capacity() * sizeof(std::uint64_t) +
        cells.capacity() * sizeof(std::vector<std::uint32_t>);
    for (const std::vector<std::uint32_t>& stack : cells) {
        bytes += stack.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}

bool block_stacks::number(const std::vector<std::uint32_t>& blocks, std::uint64_t& value) const {
    const std::size_t count = blocks.size();
    if (count > most) {
        return false;
    }
    if (blocks == last) {
        value = last_value;
        return true;
    }
    std::uint32_t* const order = sorted.data();
    std::uint64_t heights = 0;
    for (std::size_t b = 0; b < count; ++b) {
        const std::uint32_t p = blocks[b];
        if (p >= stack_of.size() || stack_of[p] == no_stack) {
            return false;
        }
        const std::uint32_t s = stack_of[p];
        std::size_t at = b;
        for (; at > 0 && order[at - 1] > s; --at) {
            order[at] = order[at - 1];
        }
        order[at] = s;
        heights += height_of[p];
    }
    // The heights in a stack of n blocks, all different, sum to 0 + 1 + ... + n - 1 only when
    // they are the n lowest.
    std::uint64_t lowest = 0;
    value = 0;
    for (std::size_t i = 0, run = 0; i < count; ++i) {
        run = i > 0 && order[i] == order[i - 1] ? run + 1 : 0;
        lowest += run;
        value += choose(order[i] + i, i + 1);
    }
    if (heights != lowest) {
        return false;
    }
    last = blocks;
    last_value = value;
    return true;
}

void block_stacks::blocks(std::uint64_t value, std::size_t count,
                          std::vector<std::uint32_t>& into) const {
    into.clear();
    std::size_t n = cells.size() + count - 1;
    std::uint32_t stack = 0;
    std::uint32_t height = 0;
    for (std::size_t i = count; i-- > 0;) {
        while (choose(n, i + 1) > value) {
            --n;
        }
        value -= choose(n, i + 1);
        const std::uint32_t s = static_cast<std::uint32_t>(n - i);
        height = i + 1 < count && s == stack ? height + 1 : 0;
        stack = s;
        into.push_back(cells[s][height]);
    }
    std::sort(into.begin(), into.end());
}
