#pragma once
// A lower bound on the moves left from a state to the door, for the search's order: it must
// never be more than the moves a win still takes, and never drop by more than the moves made,
// so that the first time a state is expanded it is reached with the fewest moves.

#include <algorithm>
#include <cstdint>

#include "level_tool/search_places.h"

class level2;

class door_bound {
  public:
    // Bounds for `level`, whose places are `places`.
    door_bound(const level2& level, const search_places& places);

    // The moves left at least with the figure at `place`: each move takes it one column across
    // at most, and one row up at most.
    std::uint32_t operator()(std::uint32_t place) const {
        const int across = places.x(place) - door_x;
        const int up = places.y(place) - door_y;
        return static_cast<std::uint32_t>(std::max(across < 0 ? -across : across, std::max(0, up)));
    }

  private:
    const search_places& places;
    int door_x;
    int door_y;
};
