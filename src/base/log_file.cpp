// The log has a file of its own so that a program that defines its own log_file (the level
// tool, which keeps no log) never links this one, and so never empties a log.txt.
#include "base/globals.h"

std::ofstream log_file("log.txt", std::ios::out | std::ios::trunc);
