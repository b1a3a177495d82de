/*
 * Defines the program's failure flag and current map pointer, initially clear.
 */
#include "shell/globals.h"

bool something_is_really_wrong = false;
level2* current_map = nullptr;
