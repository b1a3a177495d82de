#pragma once
// Terrain drawn the way a level designer draws it: ground masses standing on the floor in flat
// runs and steps, ledges out of the side walls, overhangs, a cave or two, and now and then one
// platform. Every wall piece but a platform is joined to the frame, and no cell stands alone.
// The start, the door and the crates are left to the generator's search.

#include <vector>

#include "level_format/level_plan.h"
#include "generator/random_source.h"

class terrain_sketch {
  public:
    // New terrain in place of `plan`'s cells, the size kept; no crates.
    static void draw(level_plan& plan, random_source& rng);
    // A change that keeps the look: a run of ground raised or lowered by a row, or the edge of
    // a run moved by a column. False, with `plan` as it was, when the change chosen cannot be
    // made there without touching a cell of `keep` or the crates, or one they stand on.
    static bool reshape(level_plan& plan, random_source& rng,
                        const std::vector<level_plan::cell>& keep);
    // The highest the ground may stand in a level of `height` rows: it leaves three rows of air,
    // room to climb onto it with a crate over the figure's head.
    static int highest_ground(int height) { return height > 5 ? height - 5 : 0; }
};
