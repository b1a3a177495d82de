#pragma once
// Whether the figure could ever reach the door, asked of a level as if its crates could stand
// wherever a crate can rest: a proof without a search that many a level cannot be won, most of
// them a door too high for the stairs its crates can make.
//
// Why it holds: a crate comes to rest only on a wall or on another crate, and never falls by
// itself; so on a level whose crates all rest, a figure standing on a cell has a crate in every
// cell between it and the wall below. A step, a climb or a fall leaves one cell for another in
// the next column, with no crate moving but the one carried over the figure's head: at that
// moment both columns are full. So the figure reaches no cell whose column, together with that
// of the cell it came from, needs more crates than the level holds.

#include "level_tool/level_plan.h"

class stair_reach {
  public:
    // False only when no way of steps, climbs and falls under that count leads from the start
    // to the door, and so the level cannot be won; true also when a crate hangs in the air, for
    // which the reasoning does not hold.
    static bool door_possible(const level_plan& plan);
};
