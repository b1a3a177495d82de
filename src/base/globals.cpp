/*
 * Storage for two shared globals, constant-initialised before any static constructor runs.
 */
#include "base/globals.h"

bool something_is_really_wrong = false;
thread_local level2* current_map = nullptr;
