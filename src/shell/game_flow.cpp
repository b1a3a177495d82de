#include "shell/game_flow.h"

// Placeholder until the menu, help screen and levels are in: the game ends at once.
void game_flow::run() {}
