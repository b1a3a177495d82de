#pragma once
// Makes new levels: draws terrain as a designer would, places the start, the door and the
// crates on it, lets the solver prove and rate the level, and changes the placing a little at a
// time towards the wanted difficulty, keeping the changes whose shortest solution is longer and
// does more with crates; then trims the crates to those the puzzle needs. The same request
// always gives the same level.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "generator/level_idea.h"
#include "search/level_audit.h"
#include "level_format/level_plan.h"

class generator {
  public:
    struct found;
    struct request {
        int width = 0;
        int height = 0;
        int blocks = 0;
        int min_moves = 0;
        int max_moves = 0;  // 0: no upper bound
        std::uint64_t seed = 0;
        // What the terrain is built round, the attempts taking each in turn; none: terrain as it
        // comes.
        std::vector<level_idea> ideas;
        // Asked of each level that an attempt makes: one it refuses is dropped and the next
        // attempt made, for the first `strict_attempts` attempts; empty takes every level.
        std::function<bool(const found&)> fits;
        int strict_attempts = 0;
    };
    struct limits {
        std::chrono::steady_clock::time_point deadline;
        unsigned threads = 1;
    };
    struct found {
        level_plan plan;
        level_audit::rating rating;
        // The idea its terrain was built round, as far as the attempt that made it kept it.
        level_idea idea;
    };

    // What the generator makes for `fewest` moves when the size is not given.
    static request sized_for(int fewest, std::uint64_t seed);
    // The states one proof may store; a level needs at least one more than its fewest moves.
    static std::size_t state_limit(const request& wanted);
    // More moves than any level of this size and block count can need: its states, counted
    // generously.
    static double move_bound(int width, int height, int blocks);

    // A level that passes every check with at least `min_moves` fewest moves; empty when the
    // deadline comes first. Attempts are made one after the other, each rating its changes
    // ahead on `threads` threads, and the first that succeeds is taken: the answer does not
    // depend on the threads.
    static std::optional<found> make(const request& wanted, const limits& until);
};
