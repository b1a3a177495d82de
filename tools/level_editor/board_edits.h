#pragma once
// The edits a designer makes on a level_plan: a cell kind put on a cell, and a line added or
// taken away at an edge. Edges are named as the player sees them: the screen's left edge is the
// level's last column, since column 0 is its right-hand edge.

#include <string>

#include "level_format/level_plan.h"

class board_edits {
  public:
    enum class kind { wall, block, empty, start, door };
    enum class edge { left, right, top, bottom };

    // Put `what` on cell (x, y): a wall, crate or empty cell, or the start or door moved there
    // onto an empty cell. True when the plan changed. A cell outside changes nothing, and a wall
    // or crate never buries the start or the door, nor do the start and the door share a cell
    // (a stroke of the mouse passes them by): `why`, when given, then says why, as in "the
    // start is here; paint the start elsewhere first".
    static bool place(level_plan& plan, int x, int y, kind what, std::string* why = nullptr);
    // A new line of empty cells just inside the frame at `side`, the frame kept whole.
    static level_plan grown(const level_plan& plan, edge side);
    // The line just inside the frame at `side` taken away. False, with the plan as it was and
    // `why` saying why, when the level is as small as it gets or the start or door is in it.
    static bool shrink(level_plan& plan, edge side, std::string& why);
    // The name of a kind, as the editor's keys and help call it.
    static const char* name(kind what);
};
