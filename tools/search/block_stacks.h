#pragma once
// Numbers the sets of blocks that the rules can make on a level whose blocks all stand on the
// ground, so that a search state takes a few bytes: a block comes to rest only on a wall or on
// another block, and a block with another on it cannot be lifted, so every column of open cells
// over a wall holds its blocks as one stack from the bottom, and a set is told by how many
// blocks each stack holds. Eleven blocks in a room 38 cells wide take 35 bits this way, where a
// place for each takes 110.

#include <cstddef>
#include <cstdint>
#include <vector>

class search_places;

class block_stacks {
  public:
    // The stacks of `open`, for its blocks as loaded and for one fewer (while one is carried).
    explicit block_stacks(const search_places& open);

    // False when a block as loaded hangs over an open cell, so that later sets need not stand in
    // stacks, or when the numbers would not fit 63 bits.
    bool usable() const { return fits; }
    // Bits that hold the number of any set, once usable().
    unsigned bits() const { return number_bits; }
    // The number of the set `blocks` (places, ascending); false when they do not stand in
    // stacks, or are more than loaded.
    bool number(const std::vector<std::uint32_t>& blocks, std::uint64_t& value) const;
    // The set of `count` blocks that number() gave `value`, ascending, into `into`.
    void blocks(std::uint64_t value, std::size_t count, std::vector<std::uint32_t>& into) const;

    // The bytes its tables hold.
    std::size_t table_bytes() const;

    // Bits that can write every number below `count`; the codec sizes its other fields so too.
    static unsigned bits_for(std::uint64_t count);

  private:
    // The ways to choose `k` of `n` things; by k, so that a walk along n reads one row.
    std::uint64_t choose(std::size_t n, std::size_t k) const { return ways[k * things + n]; }

    static constexpr std::uint32_t no_stack = UINT32_MAX;
    std::size_t most;                               // the blocks as loaded
    std::size_t things = 0;                         // stacks + most
    std::vector<std::uint32_t> stack_of;            // place -> its stack, or no_stack
    std::vector<std::uint32_t> height_of;           // place -> the cells under it in its stack
    std::vector<std::vector<std::uint32_t>> cells;  // stack -> its places, bottom first
    std::vector<std::uint64_t> ways;
    // The stacks of the blocks being numbered, ascending; a codec, and so its stacks, belongs
    // to one search on one thread.
    mutable std::vector<std::uint32_t> sorted;
    // The set numbered last and its number: a search mostly numbers a set twice in a row, as a
    // group and as a state.
    mutable std::vector<std::uint32_t> last;
    mutable std::uint64_t last_value = 0;
    bool fits = false;
    unsigned number_bits = 0;
};
