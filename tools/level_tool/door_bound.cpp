/*
 * Copies the door's cell but only refers to `open`, which must outlive the bound.
 */
#include "level_tool/door_bound.h"

#include "level/level2.h"

door_bound::door_bound(const level2& level, const search_places& open)
    : places(open), door_x(level.get_win_x()), door_y(level.get_win_y()) {}
