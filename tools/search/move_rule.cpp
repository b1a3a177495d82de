/*
 * Reduces a journal of writes to the net change of each cell.
 */
#include "search/move_rule.h"

#include <algorithm>

void move_rule::changes_of(const std::vector<level2::write>& writes, const level2& grid,
                           std::vector<cell_change>& into) {
    into.clear();
    for (const level2::write& w : writes) {
        // Only a cell's first entry holds its code from before the move; later ones hold codes
        // from midway.
        const bool seen = std::any_of(into.begin(), into.end(), [&](const cell_change& c) {
            return c.x == w.x && c.y == w.y;
        });
        if (!seen) {
            into.push_back({w.x, w.y, w.code, grid.check_cord(w.x, w.y)});
        }
    }
    // A cell written and then restored drops out here.
    into.erase(std::remove_if(into.begin(), into.end(),
                              [](const cell_change& c) { return c.before == c.after; }),
               into.end());
}
