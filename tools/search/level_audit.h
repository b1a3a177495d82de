#pragma once
// What a level asks of the player, measured with the solver and the game's own rules, and the
// checks that every level passes, the shipped ones and the generated ones alike.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "level_format/level_plan.h"
#include "search/solver.h"

class level_audit {
  public:
    // A shortest solution and what it does.
    struct rating {
        bool solved = false;
        bool gave_up = false;  // a limit was reached first, or the search was stopped
        std::string solution;
        std::size_t states = 0;
        int lifts = 0;          // blocks lifted
        int carried_steps = 0;  // moves that took a carried block to another cell
        int blocks = 0;
        std::vector<level_plan::cell> idle_blocks;  // blocks that the solution never lifts
        // The cells the figure passes through on the solution, falls included, each once, in
        // the order first met.
        std::vector<level_plan::cell> path;
        // The cells a crate stands in or is carried through on the solution, each once.
        std::vector<level_plan::cell> crate_cells;
        bool won_in_play = false;
        std::size_t moves() const { return solution.size(); }
    };
    struct demands {
        // With every crate turned into a wall the level cannot be won (a level with crates).
        bool blocks_needed = true;
        // Every block is lifted by the shortest solution, and every open cell can be reached.
        bool no_idle_parts = true;
        std::size_t state_limit = solver::no_state_limit;
    };

    // Solve `plan` and play the solution through. `stop` and `reached`, when given, let another
    // thread follow and end the search (see solver::watch); a stopped search rates as gave_up,
    // and so does one that would store more than `state_limit` states or take more than
    // `memory_limit` bytes. `expected_states`: as for solver::expect.
    static rating rate(const level_plan& plan, std::size_t state_limit,
                       const std::atomic<bool>* stop = nullptr,
                       std::atomic<std::size_t>* reached = nullptr,
                       std::size_t memory_limit = solver::default_memory_limit,
                       std::size_t expected_states = 0);
    // True when `moves` (L R U D .), played from the start, reach the door.
    static bool wins(const level_plan& plan, const std::string& moves);
    // True when the level cannot be won with its blocks turned into walls.
    static bool needs_blocks(const level_plan& plan);
    // Open cells that nothing can ever reach: no path of open cells joins them to the start.
    static std::vector<level_plan::cell> cut_off(const level_plan& plan);
    // One line for each check that `plan` fails, the size notes first; none for a good level.
    // `found` receives the rating, when the level got as far as being solved.
    static std::vector<std::string> faults(const level_plan& plan, const demands& wanted,
                                           rating* found = nullptr);
    // A line when `plan` is smaller than a level can be or larger than the shipped levels: the
    // game plays it, so it is a note for the editor and a fault only for a level of a set.
    static std::vector<std::string> size_notes(const level_plan& plan);
    // Crates that nothing holds up as the level starts: they would fall at the first step.
    static std::vector<level_plan::cell> loose_crates(const level_plan& plan);
    // The checks of faults() that need no search: frame, start, door and crates at rest. When
    // any fails, faults() stops there.
    static std::vector<std::string> shape_faults(const level_plan& plan);
    // The checks of faults() on a level that `solved` rates as won, from rate().
    static std::vector<std::string> solution_faults(const level_plan& plan, const demands& wanted,
                                                    const rating& solved);
};
