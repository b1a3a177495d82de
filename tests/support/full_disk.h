#pragma once
// A disk that fills up part-way, for the tests of writes that fail, in either of two ways, each
// a row of the test's table: a 64 KiB tmpfs mounted on the test's folder, which needs root, and
// a cap on the size of every file the process writes (RLIMIT_FSIZE), which needs none, so that
// the paths of a failed write are tested on any machine. Under the cap a write fails with "File
// too large" where a full disk says "No space left on device"; SIGXFSZ, which would end the
// process, is ignored while it holds.

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/small_disk.h"

class full_disk {
  public:
    struct way {
        const char* name;
        bool small_tmpfs;
        // What a write that does not fit says.
        const char* reason;
    };
    static const way ways[2];
    // A row's name in the test's output.
    static std::string name_of(const testing::TestParamInfo<way>& row);

    // The tmpfs is mounted on `folder` at once; the cap waits for fill().
    full_disk(const way& how, const std::filesystem::path& folder);
    // Lifts the cap, unmounts the tmpfs.
    ~full_disk();
    full_disk(const full_disk&) = delete;
    full_disk& operator=(const full_disk&) = delete;

    // Empty when this way can be had here, else why not, for the test to skip with.
    std::string missing() const;
    // Until stop(), about `room` bytes can be written: no file of more under the cap; the
    // tmpfs holds 64 KiB in all, and is filled up first for a room of 0.
    void fill(std::size_t room);
    void stop();

  private:
    const way& how;
    std::optional<small_disk> disk;
    bool capped = false;
    struct rlimit saved_limit {};
    struct sigaction saved_action {};
};

void PrintTo(const full_disk::way& how, std::ostream* out);
