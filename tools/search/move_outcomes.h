#pragma once
// What one move of the figure does, found by making it with the game's own rules (play_step
// through move_runner) on the level's grid and reading the grid's journal, and remembered by the
// blocks in the figure's column and the two beside it, the only cells that a move reads or
// writes, so that a move made once is not made again. Where those columns hold no block, as
// most do in an open level, the outcome is the same every time and kept in a table by node.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level2.h"
#include "search/move_rule.h"
#include "search/move_runner.h"
#include "search/search_places.h"
#include "player/player.h"

class memory_budget;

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
    // The outcomes of the moves L, R, U and D, in that order.
    struct four_steps {
        step steps[4];
    };

    // Moves on `level`, whose blocks stay those put in with put_blocks; the memo takes its
    // bytes from `budget`.
    move_outcomes(level2& level, const search_places& places, memory_budget& budget);
    move_outcomes(const move_outcomes&) = delete;
    move_outcomes& operator=(const move_outcomes&) = delete;

    // Forget what the memo holds and give its bytes back, for a new search.
    void reset();
    // Make only the moves that `rule` allows, the others refused; null (as at first) for the
    // game's moves alone. The memo still holds the moves made before: reset() next. The rule
    // must outlive the searches.
    void follow(const move_rule* rule) { added_rule = rule; }
    // Put a new figure on the level's start cell, facing the x+1 side and carrying nothing, and
    // tell `places` where that is; true when it stands on the door there.
    bool start();
    // The grid's blocks, as places: the last ones put in.
    const std::vector<std::uint32_t>& blocks() const { return in_grid; }
    // Make the grid hold blocks on exactly the places `wanted` (ascending).
    void put_blocks(const std::vector<std::uint32_t>& wanted);
    // The outcomes of the moves L, R, U and D, in that order, from `from`, with the grid's
    // blocks and, when `carrying`, a carried block over the figure's head. Valid until the next
    // call of moves_from, make or put_blocks.
    const step* moves_from(node from, bool carrying) {
        // The common case first, inline: a node whose three columns hold no block, known.
        if (!open_columns.empty()) {
            const int x = places.x(from / 2);
            if (blocks_near(x) == 0) {
                const open_entry& open = open_columns[from * 2 + (carrying ? 1 : 0)];
                if (open.known) {
                    return open.made.steps;
                }
            }
        }
        return moves_remembered(from, carrying);
    }
    // One move `next` from `from`, as in moves_from but never remembered. Leaves the grid as
    // it was.
    step make(node from, bool carrying, move next);
    // The bytes the memo and the table of open columns take.
    std::size_t bytes() const {
        return memo.capacity() * sizeof(memo_entry) + open_columns.capacity() * sizeof(open_entry);
    }

  private:
    // The outcomes of the four moves from one node with one set of blocks in the figure's
    // three columns (a bit for each row).
    struct alignas(64) memo_entry {
        std::uint32_t columns[3];
        std::uint32_t tag;  // node * 2 + carrying, + 1; 0 when empty
        four_steps made;
    };
    // The same where the three columns hold no block: one for each node and carrying.
    struct open_entry {
        bool known;
        four_steps made;
    };
    static constexpr std::size_t most_memo_entries = std::size_t{1} << 16;

    // The four moves from `from` made anew into `into`; false when one of them changed more
    // cells than a move can, which is never kept.
    bool make_four(node from, bool carrying, four_steps& into);
    // moves_from but for a known node in open columns.
    const step* moves_remembered(node from, bool carrying);
    // The blocks in column x and the two beside it, a bit for each row in each; 0 for none.
    std::uint32_t blocks_near(int x) const {
        std::uint32_t near = column_blocks[x];
        if (x > 0) {
            near |= column_blocks[x - 1];
        }
        if (x + 1 < static_cast<int>(column_blocks.size())) {
            near |= column_blocks[x + 1];
        }
        return near;
    }

    level2& level;
    const search_places& places;
    memory_budget& budget;
    player figure;
    move_runner runner{level, figure};
    std::vector<std::uint32_t> in_grid;
    const move_rule* added_rule = nullptr;
    // The grid's writes during one move, and the cells it changed.
    std::vector<level2::write> writes;
    std::vector<move_rule::cell_change> changes;
    // Only levels of at most 32 rows and 65535 places are remembered, so that an entry fills
    // one cache line.
    bool remembered;
    std::vector<std::uint32_t> column_blocks;
    std::vector<memo_entry> memo;
    std::size_t memo_inserts = 0;
    std::vector<open_entry> open_columns;
    four_steps made_steps;
};
