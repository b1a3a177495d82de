#pragma once
// Writes a file whole or not at all, for every file the programs make (levels, sets, pictures).
// A regular file is written to a temporary file in the same folder, each write, the flush to
// disk and the close checked, and then renamed over the target, so a full disk or a killed
// process leaves the old file as it was and no half-written one. A target that cannot be
// renamed over (a device, a FIFO, standard output) is written straight, every write checked; a
// FIFO that no one reads is refused rather than waited on.
//
// A write into a folder changes nothing outside it. A link to a file in the same folder, or
// below it, is followed and that file replaced; any other link (the player's folder links to
// the installed levels) is itself replaced by the file written, and what it led to stays as it
// was. A replaced file keeps its owner and group where the writer may give them, and its mode
// without the set-id bits; a new one gets the mode any new file gets.

#include <string>

class whole_file {
  public:
    // Make `path` hold `contents`. False when anything failed: `why` then says
    // "PATH: the system's reason", the target is as it was and no temporary file is left.
    static bool write(const std::string& path, const std::string& contents, std::string& why);
    // Whether write() may be expected to make `path`, looked at without opening anything (a
    // FIFO is not waited on here): false, with `why` as write() would say it, for a folder, a
    // missing folder or one the writer may not write into, and a device it may not write.
    static bool check(const std::string& path, std::string& why);
};
