#include "search/door_bound.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "level/level2.h"
#include "search/search_places.h"
#include "search/stair_cells.h"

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
    if (!cells.resting_blocks()) {
        // Blocks in the air as loaded stay up until lifted: only across and up holds.
        for (std::uint32_t p = 0; p < places.count(); ++p) {
            moves[p] = across_and_up(p);
        }
        return;
    }
    std::vector<std::uint32_t> to_door(static_cast<std::size_t>(cells.width()) * cells.height(),
                                       never);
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
