#pragma once
// The level's cells as the bounds on a search see them: for each open cell, the crates a figure
// standing there needs under it, down to the wall; and the moves that end on a cell, each one
// column across with both columns full at once. Where the level's crates all rest on walls or
// crates, as loaded, they rest so ever after (a crate comes to rest only on something solid and
// never falls by itself), so a figure on a cell always has a crate in every cell between it and
// the wall below. That holds of walls, crates and empty cells alone: a level with a cell of any
// other kind, whose moves these stairs do not foresee, is taken as one whose crates do not rest.

#include <cstddef>
#include <vector>

class level2;

class stair_cells {
  public:
    // The cells of `level` as loaded.
    explicit stair_cells(const level2& level);

    // Whether every cell is a wall, a crate or empty, and every crate as loaded rests on a wall
    // or on crates.
    bool resting_blocks() const { return resting; }
    // The crates in the level.
    int blocks() const { return block_count; }
    int width() const { return columns; }
    int height() const { return rows; }

    // Whether (x, y) lies in the grid and is no wall.
    bool open(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns && y < rows && is_open[index(x, y)];
    }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * columns + x; }
    // The crates under a figure standing on the open cell (x, y).
    int under(int x, int y) const { return under_cell[index(x, y)]; }
    // The row of the wall (or the grid's bottom edge) under the open cell (x, y): the crates
    // under it stand in the stack on that wall.
    int ground_row(int x, int y) const { return y + under(x, y) + 1; }
    // The crates under a figure that moves from (x, y): none on the start cell as loaded,
    // which its first move leaves before any fall.
    int from(int x, int y) const { return x == start_x && y == start_y ? 0 : under(x, y); }
    // Whether a figure on (x, y) can move to (to_x, to_y), one column across, with both columns
    // full at once.
    bool fits(int x, int y, int to_x, int to_y) const {
        return from(x, y) + under(to_x, to_y) <= block_count;
    }
    // Each cell a move ends on (x, y) from: a climb from one row below in the next column, a
    // step from the next column at this row or above, falling down this open column; and the
    // start cell as loaded above it in its own column, which the first fall leaves after a move
    // that went nowhere.
    template <typename use_fn>
    void each_before(int x, int y, use_fn use) const {
        if (x == start_x && y > start_y && open(start_x, start_y) && fits(start_x, start_y, x, y)) {
            bool falls = true;
            for (int row = start_y; row < y && falls; ++row) {
                falls = open(x, row);
            }
            if (falls) {
                use(start_x, start_y);
            }
        }
        for (const int side : {x - 1, x + 1}) {
            if (open(side, y + 1) && fits(side, y + 1, x, y)) {
                use(side, y + 1);
            }
            for (int row = y; row >= 0 && open(x, row); --row) {
                if (open(side, row) && fits(side, row, x, y)) {
                    use(side, row);
                }
            }
        }
    }

  private:
    int columns;
    int rows;
    int start_x;
    int start_y;
    bool resting = true;
    int block_count = 0;
    std::vector<int> under_cell;
    std::vector<bool> is_open;
};
