#pragma once
// Runs a level file's loading from the file's own directory, as the game runs from its data
// directory, so that the bitmap paths in the file resolve the same way; goes back when done.

#include <string>

class working_dir {
  public:
    // Change into the directory of `file`; when that fails, stay and name `file` unchanged.
    explicit working_dir(const std::string& file);
    // Back to the directory that was current before.
    ~working_dir();
    working_dir(const working_dir&) = delete;
    working_dir& operator=(const working_dir&) = delete;

    // The file as named from the directory now current.
    const std::string& file_name() const { return name; }

  private:
    std::string previous;
    std::string name;
    bool moved = false;
};
