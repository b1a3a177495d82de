#pragma once
// heftman-level's commands (check, show, play, solve), run in-process so that tests can call them.

#include <ostream>
#include <vector>

// One command: its arguments after the command name; returns the exit status, or a negative
// number when the arguments do not fit (the usage is then printed).
using level_command = int (*)(int argc, char** argv, std::ostream& out, std::ostream& err);

// A command by its name, with its arguments as the usage shows them.
struct named_command {
    const char* name;
    const char* arguments;
    level_command run;
};

// Run one command line (argv[0] is the program name) with the tool's commands and `more` of a
// program built on it; returns the exit status.
int level_tool_main(int argc, char** argv, std::ostream& out, std::ostream& err,
                    const std::vector<named_command>& more = {});
