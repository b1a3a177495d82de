#pragma once
// Catches the lines written to log_file while it lives, instead of writing them to "log.txt",
// which other test processes in the same directory write as well.

#include <sstream>
#include <string>
#include <vector>

class log_capture {
  public:
    log_capture();
    // The log goes back to its file.
    ~log_capture();
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;

    // The lines written so far, oldest first.
    std::vector<std::string> lines() const;

  private:
    std::stringstream caught;
    std::streambuf* saved;
};
