#pragma once
// heftman-level import and export: a level between its text picture, drawn as the player sees
// it in any text editor, and the level file that the game reads.

#include <ostream>

#include "level_tool/command_options.h"

extern const command_options import_options;
extern const command_options export_options;

// import PICTURE.txt -o FILE.map: status 2 for a picture that is no level (with where and what)
// and for a file that cannot be written.
int import_command(int argc, char** argv, std::ostream& out, std::ostream& err);
// export FILE.map [-o PICTURE.txt]: the picture on `out` without -o. Status 1 for a level that
// does not load or that no picture shows as it is, 2 for a file that cannot be written.
int export_command(int argc, char** argv, std::ostream& out, std::ostream& err);
