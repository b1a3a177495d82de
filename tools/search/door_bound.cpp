#include "search/door_bound.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "level/level2.h"
#include "player/cell_rules.h"
#include "search/search_places.h"

namespace {

// The level's cells, with what a figure standing on each needs under it.
class stair_cells {
  public:
    explicit stair_cells(const level2& level)
        : width(level.get_width()),
          height(level.get_height()),
          start_x(level.getstart_x()),
          start_y(level.getstart_y()),
          under(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0),
          is_open(under.size(), false) {
        for (int x = 0; x < width; ++x) {
            int wall_below = height;
            // Every cell from here down to the wall holds a block, and the wall holds them up.
            bool resting = true;
            for (int y = height - 1; y >= 0; --y) {
                const int code = level.check_cord(x, y);
                if (cell_rules::fixed(code)) {
                    wall_below = y;
                    resting = cell_rules::holds_crate(code);
                    continue;
                }
                is_open[index(x, y)] = true;
                under[index(x, y)] = wall_below - y - 1;
                if (cell_rules::liftable(code)) {
                    resting_blocks = resting_blocks && resting;
                    ++blocks;
                } else {
                    resting = false;
                }
            }
        }
    }

    bool resting_blocks = true;
    int width;
    int height;

    bool open(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && is_open[index(x, y)];
    }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    // The blocks under a figure that moves from (x, y): none on the start cell as loaded,
    // which its first move leaves before any fall.
    int from(int x, int y) const { return x == start_x && y == start_y ? 0 : under[index(x, y)]; }
    // Whether a figure on (x, y) can move to (to_x, to_y), one column across, with both columns
    // full at once.
    bool fits(int x, int y, int to_x, int to_y) const {
        return from(x, y) + under[index(to_x, to_y)] <= blocks;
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
    int start_x;
    int start_y;
    int blocks = 0;
    std::vector<int> under;
    std::vector<bool> is_open;
};

}  // namespace

door_bound::door_bound(const level2& level, const search_places& places)
    : moves(places.count(), never) {
    // A door outside the grid is never reached but from a start on it, which the search tells
    // before it asks the bound; one cell out keeps the bound true near it, and leaves room for
    // the differences below.
    const int door_x = std::clamp(level.get_win_x(), -1, std::max(level.get_width(), 0));
    const int door_y = std::clamp(level.get_win_y(), -1, std::max(level.get_height(), 0));
    const stair_cells cells(level);
    const auto across_and_up = [&](std::uint32_t p) {
        return static_cast<std::uint32_t>(
            std::max(std::abs(places.x(p) - door_x), std::max(0, places.y(p) - door_y)));
    };
    if (!cells.resting_blocks) {
        // Blocks in the air as loaded stay up until lifted: only across and up holds.
        for (std::uint32_t p = 0; p < places.count(); ++p) {
            moves[p] = across_and_up(p);
        }
        return;
    }
    std::vector<std::uint32_t> to_door(static_cast<std::size_t>(cells.width) * cells.height, never);
    std::deque<std::pair<int, int>> todo;
    if (cells.open(door_x, door_y)) {
        to_door[cells.index(door_x, door_y)] = 0;
        todo.emplace_back(door_x, door_y);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        const std::uint32_t next = to_door[cells.index(x, y)] + 1;
        cells.each_before(x, y, [&](int bx, int by) {
            std::uint32_t& known = to_door[cells.index(bx, by)];
            if (known == never) {
                known = next;
                todo.emplace_back(bx, by);
            }
        });
    }
    for (std::uint32_t p = 0; p < places.count(); ++p) {
        // The extra place of a start in a wall or off the grid keeps across and up: any move
        // from there ends on an open cell, whose bound is at most one less.
        moves[p] = cells.open(places.x(p), places.y(p))
                       ? to_door[cells.index(places.x(p), places.y(p))]
                       : across_and_up(p);
    }
}
