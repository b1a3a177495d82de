#pragma once
// Levels of any size for the size sweep of the benchmarks: a shipped level's grid repeated
// across and down, so that the camera sees as much of it as a player of that level does. The
// figure starts, and the door stands, where they are in the copy that holds the middle cell.

#include <string>

// Write a level of `width` by `height` cells made from the level file `source` (read from the
// current directory) to `path`; its bitmaps are the source's. False, with "PATH: reason" in
// `why`, when `source` holds no level or `path` cannot be written.
bool write_tiled_level(const std::string& path, const std::string& source, int width, int height,
                       std::string& why);
