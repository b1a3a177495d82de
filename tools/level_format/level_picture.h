#pragma once
// Text pictures of a level's grid for the level tool.

#include <string>
#include <vector>

class level2;

class level_picture {
  public:
    // The rows as the player sees them, column 0 at the right: # wall, B block, . empty,
    // D door, @ the figure on its start cell.
    static std::vector<std::string> as_seen(const level2& level);
    // The rows as cell digits in file order: column 0 first, top row first.
    static std::vector<std::string> as_digits(const level2& level);
};
