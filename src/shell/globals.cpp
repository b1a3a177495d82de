#include "shell/globals.h"

std::ofstream log_file("log.txt", std::ios::out | std::ios::trunc);
bool something_is_really_wrong = false;
level2* current_map = nullptr;
