#pragma once
// The lines of a text file, each without its line end: a newline, or the carriage return and
// newline of a file from Windows.

#include <string>
#include <vector>

class text_lines {
  public:
    // Every line of `text`; the part after the last newline is a line too, empty or not.
    static std::vector<std::string> of(const std::string& text);
};
