#pragma once
// A cell as a person names it: its column counted from the level's left-hand edge as the player
// sees it, its row from the top. The grid counts columns from the right-hand edge; everything a
// person reads (the tool's messages, the editor's status) names cells this way instead.

#include <string>

class seen_cell {
  public:
    // The cell (x, y) of the grid of a level `width` columns wide; a cell outside the grid gets
    // a column below 0 or from `width` on, as it lies, however far off a level file puts it.
    seen_cell(int width, int x, int y) : column(static_cast<long long>(width) - 1 - x), row(y) {}

    const long long column;
    const int row;

    // "C,R".
    std::string text() const { return std::to_string(column) + "," + std::to_string(row); }
};
