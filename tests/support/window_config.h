#pragma once
// The configuration text of a window for the tests: `width` x `height` at the screen's own
// depth, not full screen.

#include <string>

std::string window_config(int width, int height);
