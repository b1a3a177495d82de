#pragma once
// Levels for the tests drawn as the player sees them, '#' wall, 'B' crate, '.' empty, '@' the
// start and 'D' the door, read as import reads a picture.

#include <string>
#include <vector>

#include "level_tool/level_plan.h"

// The plan of `rows`; fails the test, and gives an empty 3 x 3 plan, when they are no level.
level_plan drawn(const std::vector<std::string>& rows);
