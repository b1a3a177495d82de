#pragma once
// Terrain drawn the way a level designer draws it: ground masses standing on the floor in flat
// runs and steps, ledges out of the side walls, overhangs, a cave or two, and now and then one
// platform. Every wall piece but a platform is joined to the frame, and no cell stands alone.
// The start, the door and the crates are left to the generator's search.

#include <vector>

#include "level_format/level_plan.h"
#include "generator/level_idea.h"
#include "generator/random_source.h"

class terrain_sketch {
  public:
    // What laying an idea left to the placing: the open cells on top of the door's ledge, and
    // for each piece laid (the ledge, the pit, the low ceiling) the cells of its ground that
    // reshaping must leave as they are.
    struct laid {
        std::vector<level_plan::cell> ledge_top;
        std::vector<std::vector<level_plan::cell>> parts;
        // The pieces of the idea that found room and were laid.
        level_idea built;
        std::vector<level_plan::cell> keep() const;
    };

    // New terrain in place of `plan`'s cells, the size kept; no crates.
    static void draw(level_plan& plan, random_source& rng);
    // The same built round `idea`: its pieces laid first, the ledge on the far side from a start
    // on the side of the larger x when `start_on_high_side`, the pit and the low ceiling
    // between; the rest of the ground kept low enough beside them that they stay the way.
    static laid draw(level_plan& plan, random_source& rng, const level_idea& idea,
                     bool start_on_high_side);
    // A change that keeps the look: a run of ground raised or lowered by a row, or the edge of
    // a run moved by a column. False, with `plan` as it was, when the change chosen cannot be
    // made there without touching a cell of `keep` or the crates, or one they stand on.
    static bool reshape(level_plan& plan, random_source& rng,
                        const std::vector<level_plan::cell>& keep);
    // The highest the ground may stand in a level of `height` rows: it leaves three rows of air,
    // room to climb onto it with a crate over the figure's head.
    static int highest_ground(int height) { return height > 5 ? height - 5 : 0; }
};
