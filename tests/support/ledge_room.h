#pragma once
// Random open rooms as a designer sketches them first, for holding a search and its bounds to a
// slower one known to be right: loose crates on the floor, stacked where two fall in one column,
// and the door on a ledge one to three cells up and one to three wide at the far side, often
// with room over the ledge for crates set up there, sometimes under a low ceiling (where a
// carried crate can be knocked off), so that the stair must be built of some of the crates and
// some rooms have too few of them or no room for the stair.

#include <random>
#include <string>
#include <utility>
#include <vector>

class ledge_room {
  public:
    // A new room from `random`: the figure starts on the floor, often past crates it must
    // fetch, and the door stands on the ledge.
    void draw(std::mt19937& random);

    std::vector<std::string> rows;  // '0' open, '1' wall, '2' crate
    std::pair<int, int> start;
    std::pair<int, int> door;
};
