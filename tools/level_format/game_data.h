#pragma once
// Where the level tool and the editor find the game's files for a level. A level file names its
// pictures as the game reads them from its working folder (`textures/wall.bmp`), so a level of
// one's own, in a folder without the game's files, is loaded with those of the installed game.
// The folders are looked in in this order: the level's own folder, the installed game's data
// (share/heftman beside the folder of the running tool, as an install lays it out), and the
// data/ of the source tree beside the build folder the tool was built in.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

class game_data {
  public:
    // What a folder must hold to serve: the pictures the level names, for loading it; those,
    // the door, the figure and a font that loads, for the editor's window.
    enum class need { pictures, window };

    // The folder whose files the level file `level` (or a new level, when there is no such
    // file) is loaded with, into `folder`; false, with one line on `err` after `prefix` naming
    // the folders looked in, when none serves. A level that names no picture is loaded from its
    // own folder, where the loader says what is missing.
    static bool find(const std::string& level, need what, std::string& folder, std::ostream& err,
                     const std::string& prefix);
    // The installed game's data folder, then the source tree's, for the running tool; none when
    // the tool cannot tell where it lies.
    static std::vector<std::filesystem::path> installed_folders();
    // The folders as a message names them: "A, B or C".
    static std::string named(const std::vector<std::filesystem::path>& folders);
};
