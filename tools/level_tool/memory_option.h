#pragma once
// The --memory option of the commands that search (solve, edit): the bytes one search may take,
// given as a whole number of megabytes.

#include <cstddef>
#include <string>

class memory_option {
  public:
    // The bytes of a --memory value, a whole number of megabytes from 1 to 1048576; 0 for any
    // other text.
    static std::size_t bytes(const std::string& megabytes);
    // What a command says of a --memory value that bytes() refuses.
    static std::string fault(const std::string& megabytes);
};
