#include "support/tool_run.h"

#include <sstream>

#include "level_tool/level_tool.h"

tool_result run_tool(std::vector<std::string> args) {
    args.insert(args.begin(), "heftman-level");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const int status = level_tool_main(static_cast<int>(args.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}
