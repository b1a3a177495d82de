#pragma once
// Writes a file whole or not at all, for every file the programs make (levels, sets, pictures).
// A regular file is written to a temporary file in the same folder, each write, the flush to
// disk and the close checked, and then renamed over the target, so a full disk or a killed
// process leaves the old file as it was and no half-written one. A target that cannot be
// renamed over (a device, a FIFO, standard output) is written straight, every write checked.

#include <string>

class whole_file {
  public:
    // Make `path` hold `contents`. False when anything failed: `why` then says
    // "PATH: the system's reason", the target is as it was and no temporary file is left.
    static bool write(const std::string& path, const std::string& contents, std::string& why);
};
