#pragma once
// A level file loaded by the game's own loader, from the file's own directory and with its
// message boxes kept off the screen, and what a level author needs to hear about it.

#include <ostream>
#include <string>
#include <vector>

#include "level/level2.h"

class level_file {
  public:
    // Load `path` (no texture is made in headless mode; the bitmaps must still load), the
    // bitmaps it names taken from its own folder, as the game takes them from its working
    // folder, or from the folder `pictures` when one is given.
    explicit level_file(const std::string& path, const std::string& pictures = "");
    level_file(const level_file&) = delete;
    level_file& operator=(const level_file&) = delete;

    // The loader's code: 0 loaded, 1 to 7 the error met.
    int code() const { return load_code; }
    level2& level() { return map; }
    // "PATH: ok WxH start C,R door C,R" (cells as seen_cell names them), or "PATH: error N:
    // MEANING".
    std::string status_line() const;
    // "PATH: warning: ..." lines: a door bitmap that does not load, a start or door cell
    // outside the grid or not empty.
    std::vector<std::string> warnings() const;
    // Whether `path` is a file the tool may read; when not (a folder, a FIFO, a device, a file
    // without the right to read, gone, or too large) "heftman-level: PATH: reason" on `err`.
    // Looked at before anything reads it, so that nothing blocks or fills memory.
    static bool readable(const std::string& path, std::ostream& err);
    // For the commands that need a loaded level: false, with the status line on `err`, when the
    // file did not load.
    bool loaded_or_reported(std::ostream& err) const;

  private:
    std::string path;
    level2 map;
    int load_code = 0;
    // Where the loader stopped, for codes 6 and 7; the picture and why it fails, for code 2.
    std::string detail;
    // Why the door bitmap does not load, when it does not.
    std::string door_problem;
};
