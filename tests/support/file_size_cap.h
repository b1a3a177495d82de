#pragma once
// A disk that fills part-way without root: a cap on the size of every file this process writes
// (RLIMIT_FSIZE) for as long as the object lives. A write past it fails with "File too large",
// as one to a full disk fails with "No space left on device". The signal the kernel sends with
// it, SIGXFSZ, which would end the process, is ignored meanwhile.

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

class file_size_cap {
  public:
    explicit file_size_cap(std::size_t bytes);
    // The limit and the signal's handling as they were.
    ~file_size_cap();
    file_size_cap(const file_size_cap&) = delete;
    file_size_cap& operator=(const file_size_cap&) = delete;

  private:
    struct rlimit saved_limit {};
    struct sigaction saved_action {};
};
