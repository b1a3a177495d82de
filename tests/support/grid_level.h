#pragma once
// Levels for the tests, loaded by the game's own loader from grid rows written as cell digits
// (column 0 first, top row first), textured with the fixture bitmaps.

#include <memory>
#include <string>
#include <vector>

#include "level/level2.h"

// A loaded level with these rows, start cell and door cell; fails the test if it does not load.
std::unique_ptr<level2> make_grid_level(const std::vector<std::string>& rows, int start_x = 0,
                                        int start_y = 0, int win_x = 0, int win_y = 0);
// The absolute path of a file under tests/.
std::string test_file(const std::string& relative);
