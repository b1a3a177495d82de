#pragma once
// Random small rooms in a frame of walls, for holding a search to a slower one known to be right.

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

class random_room {
  public:
    // A width x height room whose inner cells are `cell(roll)` for a roll of 0 to 9 each, with
    // the start and the door on open cells ('0'); false when fewer than two cells are open.
    bool draw(std::mt19937& random, int width, int height, const std::function<char(int)>& cell);

    std::vector<std::string> rows;
    std::pair<int, int> start;
    std::pair<int, int> door;
};
