#pragma once
// Finds the fewest moves that win a level, with the game's own rules (play_step on level2, one
// input step at a time through move_runner) as the only source of moves.
//
// The search runs over crate events: a move that lifts, sets down or knocks off a block. Between
// two events the figure only walks and climbs inside a grid that stays as it is, so all of that
// walking is one breadth-first pass over the figure's cells, and each event it reaches is an
// edge weighted by the walk before it plus the event's own move. A* over these edges, with the
// figure's fewest moves to the door on stairs of the level's crates (door_bound) or the moves
// that bring crates to the last steps of such a stair (stair_bound) as the bound, stores only the
// states right after an event: the set of blocks, the figure's cell and facing, and whether it
// carries, packed into a few bytes; past a million states, an expansion stores those found a
// little above its own priority and walks again later for the rest, most of which are never
// needed. The answer is exact: the fewest moves, a move string that wins them, or "unsolvable"
// only once every state that can be reached has been seen, but those from which the bound shows
// that no way leads to the door.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class level2;
class move_rule;

class solver {
  public:
    // gave_up: the state limit or the memory limit was reached, or a watcher asked the search
    // to stop.
    enum class outcome { solved, unsolvable, gave_up };
    // The memory one search may take by default: an eighth of an 8 GB desktop, so that the
    // generator's two searches and the editor beside them leave most of the machine alone.
    static constexpr std::size_t default_memory_limit = std::size_t{1} << 30;
    // run() without a state limit: the memory limit alone ends a search.
    static constexpr std::size_t no_state_limit = SIZE_MAX;

    // "N MB" for a memory limit of `bytes`, as the tool's messages give it.
    static std::string megabytes(std::size_t bytes);
    // The most bytes that the search's tables of cells take for a grid of `cells` cells, before
    // any state is stored: a level past the memory limit with these alone is not searched.
    static std::size_t cell_table_bytes(std::size_t cells);

    // Searches `level` as loaded, with a new figure on its start cell (facing the x+1 side,
    // carrying nothing). The level's grid is used as scratch space and left as loaded. The
    // search's tables are made by the first run(), within the memory limit.
    explicit solver(level2& level);
    ~solver();
    solver(const solver&) = delete;
    solver& operator=(const solver&) = delete;

    // Let another thread follow and stop the search: run() stores the count of states in
    // `reached` every millisecond or so and gives up soon after `stop` is set. Either may be null.
    void watch(const std::atomic<bool>* stop, std::atomic<std::size_t>* reached);
    // The bytes that the search's tables may take (default_memory_limit until set), its tables
    // of cells included.
    void limit_memory(std::size_t bytes);
    // Search with only the moves that `rule` allows (null, as at first: every move the game
    // allows): the fewest moves of a win without the others, or "unsolvable" when there is
    // none. A rule only takes moves away, so the bound and what it rules out hold under any;
    // the moves remembered are forgotten at each run. The rule must outlive the runs.
    void follow(const move_rule* rule);
    // The states run() is likely to store, as a search of a level much like this one did: its
    // table of states is made that large at once rather than grown on the way. 0: no guess.
    void expect(std::size_t states);
    // The states stored before an expansion leaves those it finds well above its priority for a
    // second walk, when the search comes to them. Below about a million states the second walks
    // cost more than the storing saves (the level of 205 fewest moves: twice the time).
    static constexpr std::size_t default_deferring_from = std::size_t{1} << 20;
    void defer_from(std::size_t states);

    // Search until the door is reached at the fewest moves, every state is seen, `state_limit`
    // states are stored or the memory limit would be passed. After `solved`, moves() holds a
    // shortest winning move string (L R U D .).
    outcome run(std::size_t state_limit = no_state_limit);
    const std::string& moves() const;
    // Distinct states stored by the search.
    std::size_t states() const;
    // The most bytes that the search's tables took at once.
    std::size_t memory_used() const;
    // The bytes that the stored states and their hash table took at the end: memory_used()
    // less the moves' memo and the queue.
    std::size_t state_bytes() const;

  private:
    struct search;
    level2& searched;
    std::size_t memory_limit = default_memory_limit;
    std::size_t expected_states = 0;
    std::size_t deferring_from = default_deferring_from;
    const std::atomic<bool>* stop_asked = nullptr;
    std::atomic<std::size_t>* progress = nullptr;
    const move_rule* followed = nullptr;
    std::unique_ptr<search> impl;  // none until the first run(), or while the level is too large
};
