// The log has a file of its own so that a program that defines its own log_file (the level
// tool, which keeps no log) never links this one, and so never empties a log.txt.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/globals.h"

namespace {

// A log.txt that is a FIFO no program reads would hold the game before its first line: that log
// is left unwritten, as one that cannot be written is. One that a program reads is written to.
std::ofstream opened_log() {
    struct stat seen {};
    if (::stat("log.txt", &seen) != 0 || !S_ISFIFO(seen.st_mode)) {
        return std::ofstream("log.txt", std::ios::out | std::ios::trunc);
    }
    const int reader_there = ::open("log.txt", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_there < 0) {
        return std::ofstream();
    }
    std::ofstream log("log.txt", std::ios::out);
    ::close(reader_there);
    return log;
}

}  // namespace

std::ofstream log_file = opened_log();
