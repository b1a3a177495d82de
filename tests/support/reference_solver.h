#pragma once
// The level tool's first solver, kept as the reference that the tests and the benchmarks hold the
// solver (tools/search/solver.h) to.
//
// Finds the fewest moves that win a level, by breadth-first search over the game's own rules
// (play_step on level2, one input step at a time through move_runner). A state is the
// figure's cell, facing and carrying, and the set of block cells it can reach; walls, and blocks
// walled off from the figure, never move and stay out of it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "search/bulk_allocator.h"
#include "search/move_rule.h"
#include "search/move_runner.h"
#include "player/player.h"

class level2;

class reference_solver {
  public:
    // gave_up: the state limit was reached, or a watcher asked the search to stop.
    enum class outcome { solved, unsolvable, gave_up };
    // Enough for any level that fits the screen many times over, and a few hundred megabytes
    // at most when a level is too open to search.
    static constexpr std::size_t default_state_limit = 5'000'000;

    // Searches `level` as loaded, with a new figure on its start cell (facing the x+1 side,
    // carrying nothing). The level's grid is used as scratch space and left as loaded.
    explicit reference_solver(level2& level);

    // Let another thread follow and stop the search: every few thousand states run() stores
    // the count in `reached` and gives up when `stop` is set. Either may be null.
    void watch(const std::atomic<bool>* stop, std::atomic<std::size_t>* reached);

    // Make only the moves that `rule` allows (null: every move the game allows).
    void follow(const move_rule* rule) { added_rule = rule; }

    // Search until the door is reached, every state is seen, or `state_limit` states are
    // stored. After `solved`, moves() holds a shortest winning move string (L R U D .).
    outcome run(std::size_t state_limit);
    const std::string& moves() const { return solution; }
    // Distinct states reached by the search.
    std::size_t states() const { return parents.size(); }
    // The bytes that the search's tables hold now: all of them are the stored states and their
    // hash table.
    std::size_t memory_used() const {
        return arena.capacity() * sizeof(std::uint32_t) +
               parents.capacity() * sizeof(std::uint32_t) + parent_moves.capacity() +
               table.capacity() * sizeof(std::uint64_t);
    }
    std::size_t state_bytes() const { return memory_used(); }

  private:
    using cell_list = std::vector<std::uint32_t>;

    // One state in the arena: the figure word, then the sorted block cells.
    const std::uint32_t* record(std::size_t id) const { return &arena[id * stride]; }
    // Store the state in `scratch` unless it is known; true when it is new.
    bool remember(std::size_t parent, char move);
    void grow_table();
    // The figure's cell * 4 + facing * 2 + carrying, and back.
    std::uint32_t figure_word() const;
    void place_figure(std::uint32_t word);
    // Put the state's blocks into the level's grid in place of those it holds now.
    void load_blocks(const std::uint32_t* blocks);
    // Run one move from state `id`; leaves the result in `scratch`. True on the door.
    bool expand(std::size_t id, move next);
    std::string path_to(std::size_t id, char last) const;

    level2& level;
    player figure;
    move_runner runner{level, figure};
    int width;
    int height;
    int start_x = 0;
    int start_y = 0;
    std::size_t stride;  // words per state
    // All states, in the order found (the BFS queue).
    std::vector<std::uint32_t, bulk_allocator<std::uint32_t>> arena;
    std::vector<std::uint32_t, bulk_allocator<std::uint32_t>> parents;
    std::string parent_moves;  // the move that led to each state
    // Open addressing: the upper half of the state's hash in the high half of an entry (it
    // picks the slot, and most mismatches need no look at the arena), the state's id + 1 in the
    // low half; 0 when free.
    std::vector<std::uint64_t, bulk_allocator<std::uint64_t>> table;
    cell_list scratch;   // the state being built
    cell_list found;     // block cells after a move
    cell_list in_grid;   // the block cells the level's grid holds now
    cell_list original;  // the block cells the figure can reach, as loaded
    // Each column's open cells that the figure can reach: walls never move, so a scan for
    // blocks passes them by.
    std::vector<std::vector<int>> open_rows;
    std::string solution;
    const move_rule* added_rule = nullptr;
    std::vector<level2::write> writes;
    std::vector<move_rule::cell_change> changes;
    const std::atomic<bool>* stop_asked = nullptr;
    std::atomic<std::size_t>* progress = nullptr;
};
