#include "search/search_places.h"

#include <algorithm>

#include "level/level2.h"
#include "player/cell_rules.h"

search_places::search_places(const level2& level)
    : columns(level.get_width()), rows(level.get_height()) {
    const std::size_t cells = static_cast<std::size_t>(std::max(columns, 0)) * std::max(rows, 0);
    index_of.assign(cells, -1);
    const std::vector<bool> reached = reachable_cells(level);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const int x = static_cast<int>(cell % columns);
        const int y = static_cast<int>(cell / columns);
        const int code = level.check_cord(x, y);
        if (!reached[cell] || cell_rules::fixed(code)) {
            continue;
        }
        index_of[cell] = static_cast<int>(xs.size());
        block_room.push_back(cell_rules::open(code) || cell_rules::liftable(code));
        if (cell_rules::liftable(code)) {
            loaded_blocks.push_back(static_cast<std::uint32_t>(xs.size()));
        }
        xs.push_back(x);
        ys.push_back(y);
    }
    // A cell under a place that is no place itself, or that no move changes, stays as it is:
    // what it holds up, it holds for good.
    grounded.assign(xs.size() + 1, false);
    for (std::size_t p = 0; p < xs.size(); ++p) {
        const int below = level.check_cord(xs[p], ys[p] + 1);
        grounded[p] = (open_at(xs[p], ys[p] + 1) >= xs.size() || cell_rules::unchanging(below)) &&
                      cell_rules::holds_crate(below);
    }
    // The start's own place; set_start gives it the start's column and row.
    block_room.push_back(false);
    xs.push_back(0);
    ys.push_back(0);
}

std::vector<bool> search_places::reachable_cells(const level2& level) {
    const int width = level.get_width();
    const std::size_t cells =
        static_cast<std::size_t>(std::max(width, 0)) * std::max(level.get_height(), 0);
    const int sx = level.getstart_x();
    const int sy = level.getstart_y();
    // A figure that starts in a wall or off the grid may step anywhere: every cell counts.
    if (cell_rules::fixed(level.check_cord(sx, sy))) {
        return std::vector<bool>(cells, true);
    }
    // Each move takes the figure, and any block it moves, to a cell next to the figure's,
    // corners included, or down a column of open cells; so neither ever leaves the open cells
    // joined to the start cell, and blocks beyond the walls around them never move.
    std::vector<bool> reached(cells, false);
    std::vector<int> pending{sy * width + sx};
    reached[pending.back()] = true;
    while (!pending.empty()) {
        const int cell = pending.back();
        pending.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = cell % width + dx;
                const int y = cell / width + dy;
                if (!cell_rules::fixed(level.check_cord(x, y)) && !reached[y * width + x]) {
                    reached[y * width + x] = true;
                    pending.push_back(y * width + x);
                }
            }
        }
    }
    return reached;
}

std::uint32_t search_places::open_at(int x, int y) const {
    if (x >= 0 && y >= 0 && x < columns && y < rows) {
        const int place = index_of[static_cast<std::size_t>(y) * columns + x];
        if (place >= 0) {
            return static_cast<std::uint32_t>(place);
        }
    }
    return static_cast<std::uint32_t>(count());
}

std::uint32_t search_places::figure_at(int x, int y) const {
    const std::uint32_t open = open_at(x, y);
    if (open < count()) {
        return open;
    }
    return x == xs.back() && y == ys.back() ? static_cast<std::uint32_t>(count() - 1) : open;
}

void search_places::set_start(int x, int y) {
    xs.back() = x;
    ys.back() = y;
}
