#pragma once
// Where the figure can go from a level's start without lifting a crate: walking, climbing and
// falling by the game's own rules, the crates standing as walls. The generator puts the door
// out of this reach, so that the crates are needed.

#include <vector>

#include "level_format/level_plan.h"

class walk_reach {
  public:
    // The figure's cells reached from `plan`'s start, an entry a cell (y * width + x).
    static std::vector<char> of(const level_plan& plan);
};
