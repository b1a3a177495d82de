/*
 * Runs the level tool in two ways that both end in a tool_result: by calling its main function in
 * this process with string streams, or by starting a program through the shell and reading its
 * output from a pipe. The table check in expect_refused uses the first.
 */
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "level_tool/level_tool.h"

tool_result run_tool(std::vector<std::string> args) {
    args.insert(args.begin(), "heftman-level");
    std::vector<char*> argv;
    // The pointers are taken only once args is complete, since a later insert could move the
    // strings.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // argv ends in a null pointer as for a real main, and the count passed on leaves it out.
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const int status = level_tool_main(static_cast<int>(args.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

tool_result run_tool_program(const std::string& arguments, const std::string& program) {
    // Coming last, 2>&1 follows a redirection in the arguments: after "> f", errors go to f too.
    const std::string command = program + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {-1, "", ""};
    }
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        out += buffer;
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ""};
}

void expect_refused(const std::vector<refused_call>& calls) {
    for (const refused_call& call : calls) {
        const tool_result result = run_tool(call.args);
        std::string line;
        for (const std::string& arg : call.args) {
            line += arg + " ";
        }
        EXPECT_EQ(result.status, call.status) << line;
        EXPECT_EQ(result.out, "") << line;
        if (call.err.empty()) {
            EXPECT_NE(result.err.find("usage:"), std::string::npos) << line;
        } else {
            EXPECT_EQ(result.err, call.err) << line;
        }
    }
}
