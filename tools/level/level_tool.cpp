#include "level/level_tool.h"

int level_tool_main(int, char**, std::ostream&, std::ostream& err) {
    err << "usage: heftman-level check|show|play ...\n";
    return 2;
}
