#pragma once
// The level a player has reached in the set of the game's folder, kept in a small file there
// between runs: read once when the game starts, written whole at each level start.

#include <string>

class level_progress {
  public:
    // The file's name, in the game's working directory.
    static constexpr const char* file_name = "progress.txt";

    // The progress of a set of `levels` levels, kept in the file at `file`.
    level_progress(std::string file, int levels);

    // The level to begin at: the one kept, else 1. A kept level is logged, and so is a set
    // finished before, which begins again, and a file that holds no level of the set, which is
    // ignored; a first start, with no file, logs nothing.
    int resume() const;
    // Keep `level` as the level reached; one past the last level marks the set as finished. A
    // write that fails leaves the file as it was and is logged the first time only.
    void keep(int level);

  private:
    std::string path;
    int level_count;
    bool failure_logged = false;
};
