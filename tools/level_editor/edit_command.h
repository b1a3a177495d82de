#pragma once
// heftman-level edit FILE [--width W --height H]: the level editor on FILE, a new level of W x H
// cells framed by walls when the sizes are given.

#include <ostream>

#include "level_tool/command_options.h"

extern const command_options edit_options;

// The edit command's arguments after its name; the exit status, or -1 when they do not fit.
int edit_command(int argc, char** argv, std::ostream& out, std::ostream& err);
