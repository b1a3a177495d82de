#pragma once
// Levels far larger than any shipped one, for the drawing benchmarks: every cell a wall or a
// block but the figure's start cell in the middle and the door cell two columns to its left.

#include <string>

// Write a level of `width` by `height` cells to `path`; its bitmaps are named relative to the
// data directory.
void write_stress_level(const std::string& path, int width, int height);
