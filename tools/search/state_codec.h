#pragma once
// How a search state is packed into as few bits as the level needs: whether the figure
// carries, which way it faces, its place, and the blocks but the carried one (which is over the
// figure's head): their number among the stacks they can stand in (block_stacks), when that takes
// fewer bits, or else the place of each in ascending order. And how the blocks alone are packed,
// a state's group: the states that differ only in where the figure stands.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/block_stacks.h"

class search_places;

class state_codec {
  public:
    // States of the level whose places are `places`, with its blocks as loaded.
    explicit state_codec(const search_places& places);

    // 64-bit words of a packed state.
    std::size_t words() const { return word_count; }
    // Bytes that hold a packed state.
    std::size_t bytes() const { return byte_count; }
    // Pack the state into `into`, words() long; `blocks` leaves the carried one out. False when
    // no state of the level has those blocks, which the rules never make; `into` is then no key.
    bool pack(std::uint32_t place, bool facing, bool carrying,
              const std::vector<std::uint32_t>& blocks, std::vector<std::uint64_t>& into) const;
    bool carrying(const std::uint64_t* packed) const { return (packed[0] & 1) != 0; }
    bool facing(const std::uint64_t* packed) const { return (packed[0] & 2) != 0; }
    std::uint32_t place(const std::uint64_t* packed) const {
        return static_cast<std::uint32_t>(field(packed, 2, place_bits));
    }
    // The places of the blocks but the carried one, ascending.
    void blocks(const std::uint64_t* packed, std::vector<std::uint32_t>& into) const;

    // The bytes its tables hold.
    std::size_t table_bytes() const { return stacks.table_bytes(); }

    // 64-bit words and bytes of a packed group.
    std::size_t group_words() const { return group_word_count; }
    std::size_t group_bytes() const { return group_byte_count; }
    // Pack the group of the states with `blocks` (the carried one left out) into `into`,
    // group_words() long; false as for pack().
    bool pack_group(bool carrying, const std::vector<std::uint32_t>& blocks,
                    std::vector<std::uint64_t>& into) const;

  private:
    std::uint64_t field(const std::uint64_t* packed, std::size_t at, unsigned bits) const;
    // Write the blocks after the fields written so far.
    template <typename writer>
    bool put_blocks(const std::vector<std::uint32_t>& blocks, writer& out) const;

    unsigned place_bits;
    std::size_t block_count;
    block_stacks stacks;
    bool stacked;  // the blocks as a number among their stacks
    unsigned block_bits;
    std::size_t word_count;
    std::size_t byte_count;
    std::size_t group_word_count;
    std::size_t group_byte_count;
};
