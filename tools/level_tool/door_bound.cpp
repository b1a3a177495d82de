/*
 * Measures how far a place is from the door, as the larger of the columns across and the rows up;
 * 3 across and 5 above it gives 3.
 */
#include "level_tool/door_bound.h"

#include <algorithm>
#include <cstdlib>

#include "level/level2.h"
#include "level_tool/search_places.h"

door_bound::door_bound(const level2& level, const search_places& open)
    : places(open), door_x(level.get_win_x()), door_y(level.get_win_y()) {}

std::uint32_t door_bound::operator()(std::uint32_t place) const {
    const int x = places.x(place);
    const int y = places.y(place);
    return static_cast<std::uint32_t>(std::max(std::abs(x - door_x), std::max(0, y - door_y)));
}
