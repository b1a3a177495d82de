// The log has a file of its own so that a program that defines its own log_file (the level
// tool, which keeps no log) never links this one, and so never empties a log.txt.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/folder_link.h"
#include "base/globals.h"

namespace {

constexpr const char* log_name = "log.txt";

// log.txt as the other writes treat a file: a link to a file in the folder or below it is
// followed, any other link is replaced by the log, so no file outside the folder is emptied. On a
// read-only file system, where no one could have put the link since, it is followed. A
// log.txt that is a FIFO no program reads would hold the game before its first line: that log is
// left unwritten, as one that cannot be written is. One that a program reads is written to.
std::ofstream opened_log() {
    std::string path = log_name;
    bool follow = false;
    struct stat seen {};
    if (::lstat(log_name, &seen) == 0 && S_ISLNK(seen.st_mode)) {
        path = folder_link::inside_target(log_name);
        if (path.empty()) {
            follow = ::unlink(log_name) != 0 && errno == EROFS;
            path = log_name;
        }
    }
    // Opened once, without following a link put there meanwhile; the stream opens the same file
    // again by the descriptor's name.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | (follow ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return std::ofstream();
    }
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    if (regular && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return std::ofstream();
    }
    std::ofstream log("/proc/self/fd/" + std::to_string(fd), std::ios::out);
    if (!log.is_open() && regular) {
        log.open(path, std::ios::out);
    }
    ::close(fd);
    return log;
}

}  // namespace

std::ofstream log_file = opened_log();
