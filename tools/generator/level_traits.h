#pragma once
// The design traits of a level: how its walls are shaped and what its shortest solution does
// with its cells and crates. `rate` prints them, the generator holds its levels to the shipped
// ones' range with them, and the editor shows the cells behind them.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "search/level_audit.h"
#include "level_format/level_plan.h"

class level_traits {
  public:
    using cell = level_plan::cell;

    // The traits of the walls alone; no search. The solution's traits stay empty.
    static level_traits shape_of(const level_plan& plan);
    // Every trait: the level solved with at most `state_limit` states, then searched again
    // without each crate that the solution cannot spare outright. `stop`, set by another thread,
    // ends the measuring early; the traits then read as a search that gave up.
    static level_traits of(const level_plan& plan, std::size_t state_limit,
                           const std::atomic<bool>* stop = nullptr);
    // The same from a rating that level_audit::rate has already made of `plan`.
    static level_traits of_rated(const level_plan& plan, const level_audit::rating& rated,
                                 std::size_t state_limit, const std::atomic<bool>* stop = nullptr);

    int width = 0;
    int height = 0;
    int crates = 0;
    // Pieces of wall (cells joined side by side) that touch neither the frame nor a piece that
    // does: they hang in the air.
    int hanging_pieces = 0;
    // Pairs of side-by-side inner cells of which one is wall and the other open, per 100 inner
    // cells: how ragged the walls are.
    double wall_changes = 0;
    bool door_on_ground = false;  // a wall cell under the door

    // The shortest solution: solved, gave_up, moves(), lifts and the rest.
    level_audit::rating rating;
    // The cells the figure passes through on it, in the order first met.
    std::vector<cell> path;
    std::vector<cell> never_lifted;  // crates it never lifts
    // Crates without which the level is still won in as few moves or fewer.
    std::vector<cell> spare_crates;
    // Of the open (not wall) inner cells, the share the path passes through: 0 to 1.
    double path_share = 0;

    // The traits as `rate` prints them, one a line: "size 36 x 17", "fewest moves 105", ...
    std::vector<std::string> lines() const;
};
