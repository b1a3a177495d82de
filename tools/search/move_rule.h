#pragma once
// A rule that a search adds to the game's own: of the moves the game allows, it forbids some,
// so that a search under it finds whether a level can be won without them (level_concepts
// proves with these what every solution needs). A forbidden move counts as one the game refused.

#include <vector>

#include "level/level2.h"
#include "player/play_step.h"

class move_rule {
  public:
    // A cell a move changed: its code before the move and after it.
    struct cell_change {
        int x;
        int y;
        int before;
        int after;
    };
    // One move as it turned out. The grid is as the move left it, a carried crate over the
    // figure's head; the cell of a crate carried before the move may be missing from `changes`.
    struct outcome {
        move next;
        int from_x;
        int from_y;
        bool carried;  // before the move
        int to_x;
        int to_y;
        bool carrying;  // after it
        const level2& grid;
        const std::vector<cell_change>& changes;
    };

    virtual ~move_rule() = default;
    // Whether the move may be made. The answer reads only the walls, the cells of the figure's
    // column and the two beside it, the figure and the move: the search remembers a move's
    // outcome by those alone.
    virtual bool allows(const outcome& made) const = 0;

    // The cells `writes` (a grid's journal of one move, `grid` as they left it) changed, each
    // once with its code before the first write, none left as it was, into `into`.
    static void changes_of(const std::vector<level2::write>& writes, const level2& grid,
                           std::vector<cell_change>& into);
};
