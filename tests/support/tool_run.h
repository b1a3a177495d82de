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

// A command line that the tool is to refuse: its status, and its whole message on standard error
// (empty: a usage line).
struct refused_call {
    std::vector<std::string> args;
    int status;
    std::string err;
};

// Run each call in-process: nothing on standard output, its status and its message.
void expect_refused(const std::vector<refused_call>& calls);

// Run the built heftman-level program (or a copy of it at `program`) through the shell with
// `arguments` (quoted as the shell wants them; redirections allowed). `out` holds standard
// output and standard error together; `status` is the exit status, or -1 when the program did
// not exit normally or could not run.
tool_result run_tool_program(const std::string& arguments,
                             const std::string& program = HEFTMAN_LEVEL_TOOL);
