#pragma once
// One heftman-level command line run in-process, with what it printed.

#include <string>
#include <vector>

struct tool_result {
    int status;
    std::string out;
    std::string err;
};

// Run the level tool with `args` after the program name.
tool_result run_tool(std::vector<std::string> args);
