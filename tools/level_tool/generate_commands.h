#pragma once
// heftman-level generate and generate-set: new levels from the generator, proved and rated by
// the solver and written as level files; a set is a folder that the game plays as it is.

#include <ostream>

#include "level_tool/command_options.h"

extern const command_options generate_options;
extern const command_options generate_set_options;

// generate --moves M -o FILE [--seed N] [--width W] ...: prints the level's picture and its
// rating. Status 2 for options that cannot be met, 3 when the time runs out.
int generate_command(int argc, char** argv, std::ostream& out, std::ostream& err);
// generate-set -o DIR [--seed N] [--data DIR] ...: level1.map to level11.map on a rising curve,
// with the game's other files beside them; a line for each level as it is made.
int generate_set_command(int argc, char** argv, std::ostream& out, std::ostream& err);
