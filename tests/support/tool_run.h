#pragma once
// One heftman-level command line, run in-process or as the built program, with what it printed.

#include <string>
#include <vector>

struct tool_result {
    int status;
    std::string out;
    std::string err;
};

// Run the level tool with `args` after the program name.
tool_result run_tool(std::vector<std::string> args);

// Run the built heftman-level program through the shell with `arguments` (quoted as the shell
// wants them; redirections allowed). `out` holds standard output and standard error together;
// `status` is the exit status, or -1 when the program did not exit normally or could not run.
tool_result run_tool_program(const std::string& arguments);
