#pragma once
// What one move of the figure does, found by making it with the game's own rules (play_step
// through move_runner) on the level's grid and reading the grid's journal, and remembered by the
// blocks in the figure's column and the two beside it, the only cells that a move reads or
// writes, so that a move made once is not made again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level2.h"
#include "level_tool/move_runner.h"
#include "player/player.h"

class memory_budget;
class search_places;

class move_outcomes {
  public:
    // Where the figure stands and which way it faces: its place * 2, + 1 when it faces the x+1
    // side.
    using node = std::uint32_t;
    // What a move did: nothing (a turn or a refused move), walked (the figure moved, and a block
    // it carries with it, and nothing else), event (it lifted, set down or knocked off a block),
    // or unusual (it changed more cells than a move can; never under the game's rules).
    enum class result : std::uint8_t { nothing, walked, event, unusual };
    struct step {
        static constexpr int most_changes = 3;
        result kind = result::nothing;
        bool won = false;
        bool carrying = false;     // after the move
        std::uint8_t changed = 0;  // cells changed by an event
        node to = 0;               // the figure after the move
        std::uint32_t places[most_changes] = {};
        bool blocks_after[most_changes] = {};
    };

    // Moves on `level`, whose blocks stay those put in with put_blocks; the memo takes its
    // bytes from `budget`.
    move_outcomes(level2& level, const search_places& places, memory_budget& budget);
    move_outcomes(const move_outcomes&) = delete;
    move_outcomes& operator=(const move_outcomes&) = delete;

    // Forget what the memo holds and give its bytes back, for a new search.
    void reset();
    // Put a new figure on the level's start cell, facing the x+1 side and carrying nothing, and
    // tell `places` where that is; true when it stands on the door there.
    bool start();
    // The grid's blocks, as places: the last ones put in.
    const std::vector<std::uint32_t>& blocks() const { return in_grid; }
    // Make the grid hold blocks on exactly the places `wanted` (ascending).
    void put_blocks(const std::vector<std::uint32_t>& wanted);
    // The outcomes of the moves L, R, U and D, in that order, from `from`, with the grid's
    // blocks and, when `carrying`, a carried block over the figure's head. Valid until the next
    // call.
    const step* moves_from(node from, bool carrying);
    // One move `next` from `from`, as in moves_from but never remembered. Leaves the grid as
    // it was.
    step make(node from, bool carrying, move next);
    // The bytes the memo takes.
    std::size_t bytes() const { return memo.capacity() * sizeof(memo_entry); }

  private:
    // A step as the memo keeps it, in 12 bytes.
    struct packed_step {
        node to;
        std::uint16_t places[step::most_changes];
        result kind;
        // Bit 0 won, bit 1 carrying, bits 2 and 3 the cells changed, bits 4 to 6 whether each
        // holds a block after the move.
        std::uint8_t flags;
    };
    // The outcomes of the four moves from one node with one set of blocks in the figure's
    // three columns (a bit for each row), in one cache line.
    struct alignas(64) memo_entry {
        std::uint32_t columns[3];
        std::uint32_t tag;  // node * 2 + carrying, + 1; 0 when empty
        packed_step steps[4];
    };
    static constexpr std::size_t most_memo_entries = std::size_t{1} << 16;

    const step* unpack(const memo_entry& known);

    level2& level;
    const search_places& places;
    memory_budget& budget;
    player figure;
    move_runner runner{level, figure};
    std::vector<std::uint32_t> in_grid;
    // The grid's writes during one move, and the cells it changed.
    struct change {
        int x;
        int y;
        int before;
        int after;
    };
    std::vector<level2::write> writes;
    std::vector<change> changes;
    // Only levels of at most 32 rows and 65535 places are remembered, so that an entry fills
    // one cache line.
    bool remembered;
    std::vector<std::uint32_t> column_blocks;
    std::vector<memo_entry> memo;
    std::size_t memo_inserts = 0;
    step made_steps[4];
};
