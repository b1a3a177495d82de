#pragma once
// Levels for the tests drawn as the player sees them ('#' wall, 'B' crate, '.' empty, '@' the
// start, 'D' the door), read as import reads a text picture.

#include <string>
#include <vector>

#include "level_format/level_plan.h"

// The plan of `rows`, top row first; fails the test when they are no picture.
level_plan drawn_plan(const std::vector<std::string>& rows);
