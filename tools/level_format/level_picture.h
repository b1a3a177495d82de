#pragma once
// Text pictures of a level's grid for the level tool.

#include <string>
#include <vector>

class level2;

class level_picture {
  public:
    // The marks of the figure's start and of the door, which stand on empty cells.
    static constexpr char start_mark = '@';
    static constexpr char door_mark = 'D';

    // The rows as the player sees them, column 0 at the right: each cell the mark of its kind
    // in cell_kinds, the door's and the start's over theirs.
    static std::vector<std::string> as_seen(const level2& level);
    // The rows as cell digits in file order: column 0 first, top row first.
    static std::vector<std::string> as_digits(const level2& level);
};
