#pragma once
// A folder made read-only for as long as the object lives, by a read-only bind mount of itself:
// writes there fail with EROFS even for root, which may write anywhere else. Mounting needs
// root; where it is refused, ready() is false, for the test to skip.

#include <string>

class read_only_folder {
  public:
    explicit read_only_folder(const std::string& folder);
    // Unmounted lazily, should a program still hold a file in it.
    ~read_only_folder();
    read_only_folder(const read_only_folder&) = delete;
    read_only_folder& operator=(const read_only_folder&) = delete;

    bool ready() const { return read_only; }

  private:
    std::string path;
    bool mounted = false;
    bool read_only = false;
};
