#pragma once
// The design traits of a level: how its walls are shaped and what its shortest solution does
// with its cells and crates. `rate` prints them, the generator holds its levels to the shipped
// ones' range with them, and the editor shows the cells behind them.

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "search/level_audit.h"
#include "level_format/level_plan.h"

class level_traits {
  public:
    using cell = level_plan::cell;

    // The door's ledge and its room to the wall (see door_ledge, door_from_wall) were it at
    // `door`.
    static std::pair<int, int> door_stance(const level_plan& plan, cell door);
    // The traits of the walls alone; no search. The solution's traits stay empty.
    static level_traits shape_of(const level_plan& plan);
    // Every trait: the level solved with at most `state_limit` states, then searched again
    // without each crate that the solution cannot spare outright, and with each piece of terrain
    // it never comes near filled or cut away. `stop`, set by another thread, ends the measuring
    // early; the traits then read as a search that gave up.
    static level_traits of(const level_plan& plan, std::size_t state_limit,
                           const std::atomic<bool>* stop = nullptr);
    // The same from a rating that level_audit::rate has already made of `plan`, but for the
    // unused terrain, which takes a search and a proof of the needs for each piece (the editor
    // wants the spare crates sooner).
    static level_traits of_rated(const level_plan& plan, const level_audit::rating& rated,
                                 std::size_t state_limit, const std::atomic<bool>* stop = nullptr);
    // The pieces of terrain, cells of one kind joined side by side, that the solution rated as
    // `rated` never touches or borders, on the edge between wall and open space: the cells
    // that could be idle. No search.
    static std::vector<std::vector<cell>> untouched_pieces(const level_plan& plan,
                                                           const level_audit::rating& rated);
    // What every solution of `plan` needs, as rate words it, `win` a shortest solution of it.
    static std::string needs_of(const level_plan& plan, const std::string& win,
                                std::size_t state_limit, const std::atomic<bool>* stop = nullptr);
    // `plan` with the cells of `piece` turned from wall to empty or from empty to wall.
    static level_plan flipped(const level_plan& plan, const std::vector<cell>& piece);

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
    // The flat ground the door stands on: the open cells side by side with it in its row, each
    // with a wall under it, the door's own included. A one-cell pillar has 1.
    int door_ledge = 0;
    // The open cells between the door and the nearer wall in its row: 0 hard against it.
    int door_from_wall = 0;

    // The shortest solution: solved, gave_up, moves(), lifts and the rest.
    level_audit::rating rating;
    // The cells the figure passes through on it, in the order first met.
    std::vector<cell> path;
    std::vector<cell> never_lifted;  // crates it never lifts
    // Crates without which the level is still won in as few moves or fewer.
    std::vector<cell> spare_crates;
    // Of the open (not wall) inner cells, the share the path passes through: 0 to 1.
    double path_share = 0;
    // Cells of wall and open space on the edge between the two that the solution never touches
    // or borders (neither the figure nor a crate comes into them or the eight cells round
    // them), in pieces that can each be filled or cut away without changing the fewest moves or
    // what the level needs.
    std::vector<cell> unused_terrain;

    // The traits as `rate` prints them, one a line: "size 36 x 17", "fewest moves 105", ...
    std::vector<std::string> lines() const;
};
