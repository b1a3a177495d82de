#pragma once
// Move strings in tests, written as the level tool writes them (L R U D .).

#include <string>
#include <vector>

#include "player/play_step.h"

// The moves of `letters`; a character that is no move fails the test and is left out.
std::vector<move> moves_of(const std::string& letters);
