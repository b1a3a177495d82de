/*
 * Scans each column once from the bottom row up, so that at each cell the nearest wall below and
 * whether crates fill the gap to it are already known.
 */
#include "search/stair_cells.h"

#include <algorithm>

#include "level/level2.h"
#include "player/cell_rules.h"

// The sizes come from members declared earlier: under_cell needs columns and rows, and is_open
// needs under_cell.
stair_cells::stair_cells(const level2& level)
    : columns(level.get_width()),
      rows(level.get_height()),
      start_x(level.getstart_x()),
      start_y(level.getstart_y()),
      under_cell(static_cast<std::size_t>(std::max(0, columns)) * std::max(0, rows), 0),
      is_open(under_cell.size(), false) {
    for (int x = 0; x < columns; ++x) {
        int wall_below = rows;
        // Every cell from here down to the wall holds a block, and the wall holds them up.
        bool held = true;
        for (int y = rows - 1; y >= 0; --y) {
            const int code = level.check_cord(x, y);
            const bool empty = cell_rules::open(code) && !cell_rules::solid(code) &&
                               !cell_rules::holds_crate(code);
            resting = resting && (cell_rules::fixed(code) || cell_rules::liftable(code) || empty);
            if (cell_rules::fixed(code)) {
                wall_below = y;
                // A wall that cannot hold a crate leaves a crate directly on it counted as not
                // resting.
                held = cell_rules::holds_crate(code);
                continue;
            }
            is_open[index(x, y)] = true;
            // With the wall at row 7, a cell at row 4 gets 7 - 4 - 1 = 2, for rows 5 and 6.
            under_cell[index(x, y)] = wall_below - y - 1;
            if (cell_rules::liftable(code)) {
                resting = resting && held;
                ++block_count;
            } else {
                held = false;
            }
        }
    }
}
