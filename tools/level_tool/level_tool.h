#pragma once
// heftman-level's command line: the commands check, show, play, solve and rate, the table of
// every command of the tool (generate, import, launch and the rest from their own files), and the
// usage made of it; run in-process so that tests can call them.

#include <ostream>
#include <vector>

#include "level_tool/command_options.h"

// One command: its arguments after the command name, which its options' table takes; returns
// the exit status, or a negative number when they do not fit (its usage is then printed).
using level_command = int (*)(int argc, char** argv, std::ostream& out, std::ostream& err);

// A command by its name, with what it takes.
struct named_command {
    const char* name;
    const command_options* arguments;
    level_command run;
};

// Run one command line (argv[0] is the program name) with the tool's commands and `more` of a
// program built on it; returns the exit status. --help or -h, alone or after a command, prints
// the usage on `out` with status 0; arguments that the command's table refuses are named on
// `err` in one line, with status 2.
int level_tool_main(int argc, char** argv, std::ostream& out, std::ostream& err,
                    const std::vector<named_command>& more = {});
