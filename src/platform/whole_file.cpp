#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool fail(const std::string& path, std::string& why, int error) {
    why = path + ": " + std::strerror(error);
    return false;
}

bool write_all(int fd, const std::string& contents) {
    const char* at = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A device, a FIFO or a terminal: no rename can replace it, so each write is checked instead.
bool write_straight(const std::string& path, const std::string& contents, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(path, why, errno);
    }
    if (!write_all(fd, contents)) {
        const int error = errno;
        ::close(fd);
        return fail(path, why, error);
    }
    if (::close(fd) != 0) {
        return fail(path, why, errno);
    }
    return true;
}

}  // namespace

bool whole_file::write(const std::string& path, const std::string& contents, std::string& why) {
    // Through a link to a file the file itself is replaced, and the link stays.
    std::string target = path;
    struct stat seen {};
    if (::stat(path.c_str(), &seen) == 0) {
        if (S_ISDIR(seen.st_mode)) {
            return fail(path, why, EISDIR);
        }
        if (!S_ISREG(seen.st_mode)) {
            return write_straight(path, contents, why);
        }
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    std::vector<char> name(target.begin(), target.end());
    const char suffix[] = ".partial-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return fail(path, why, errno);
    }
    const std::string temporary(name.data());
    // mkstemp makes the file for its owner alone; a level is as readable as any file made anew.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = seen.st_mode != 0 ? (seen.st_mode & 07777) : (0666 & ~mask);
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, contents) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(path, why, error);
    }
    return true;
}
