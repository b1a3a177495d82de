#pragma once
// The bench's own levels, text pictures in bench/levels/ (the open rooms, moves200 and
// generated219), read by the benchmarks that search them.

#include <string>

#include "level_format/level_plan.h"

class bench_levels {
  public:
    // The plan of bench/levels/NAME.txt; the program ends with a line on standard error, naming
    // `program`, when it cannot be read.
    static level_plan read(const std::string& name, const char* program);
};
