#pragma once
// A level far larger than any shipped one, for the drawing benchmarks: 64 by 32 cells, every
// one of them a wall or a block but the figure's start cell and the door cell.

#include <string>

// Write the level file to `path`; its bitmaps are named relative to the data directory. False,
// with "PATH: reason" in `why`, when it cannot be written.
bool write_stress_level(const std::string& path, std::string& why);
