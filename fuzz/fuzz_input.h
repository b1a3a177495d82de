#pragma once
// What a fuzz target of a file reader needs around it: Allegro started headless with message
// boxes and the log silenced, and one scratch file that each input is written to before the
// reader opens it by name, as the game and the level tool do.

#include <cstddef>
#include <cstdint>
#include <string>

class fuzz_input {
  public:
    // Start Allegro without a system driver and make the scratch file `file_name` in a fresh
    // temporary folder; ends the process when either cannot be done.
    explicit fuzz_input(const char* file_name);
    ~fuzz_input();
    fuzz_input(const fuzz_input&) = delete;
    fuzz_input& operator=(const fuzz_input&) = delete;

    // Replace the scratch file's content with these bytes; returns its absolute path.
    const std::string& write(const std::uint8_t* data, std::size_t size);
    // The same for another file of the scratch folder, `name` relative to it; returns its path.
    std::string write_beside(const std::string& name, const std::uint8_t* data, std::size_t size);
    // A small valid bitmap under every texture name the seeds use, so that inputs without a
    // picture of their own reach the size, the data and the grid.
    void write_textures();

  private:
    std::string dir;
    std::string path;
};
