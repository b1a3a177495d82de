#pragma once
// The program's shared globals: the text log, the start-up failure flag and the level in play.

#include <fstream>

class level2;

// "log.txt", emptied by static initialisation; one message per line, written with std::endl.
extern std::ofstream log_file;
// Set by game_state when the graphics mode cannot be set; main then ends with -1.
extern bool something_is_really_wrong;
// The level being played, owned by the game flow; null before the first level. One for each
// thread: the level tool's generator runs the rules on several levels at once.
extern thread_local level2* current_map;
