#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool fail(const std::string& path, std::string& why, const std::string& reason) {
    why = path + ": " + reason;
    return false;
}

// What `mode` is when it is not a regular file, in a few words.
std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) {
        return std::strerror(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "a socket, not a regular file";
    }
    return "not a regular file";
}

bool fits(const std::string& path, const struct stat& seen, std::string& why) {
    if (!S_ISREG(seen.st_mode)) {
        return fail(path, why, kind_of(seen.st_mode));
    }
    if (seen.st_size > plain_file::size_limit) {
        return fail(path, why,
                    std::to_string(seen.st_size) + " bytes, larger than any level, picture or " +
                        "font can be (" + std::to_string(plain_file::size_limit >> 20) + " MiB)");
    }
    return true;
}

// An open descriptor on `path` once it is known to be a regular file that fits, else -1. The
// path is looked at before it is opened, since opening some devices does something; the open
// file is looked at again, in case the path was replaced between the two.
int open_checked(const std::string& path, std::string& why) {
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
        fail(path, why, std::strerror(errno));
        return -1;
    }
    if (!fits(path, seen, why)) {
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fail(path, why, std::strerror(errno));
        return -1;
    }
    if (::fstat(fd, &seen) != 0 || !fits(path, seen, why)) {
        if (why.empty()) {
            fail(path, why, std::strerror(errno));
        }
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool plain_file::check(const std::string& path, std::string& why) {
    why.clear();
    const int fd = open_checked(path, why);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool plain_file::read(const std::string& path, std::string& contents, std::string& why) {
    contents.clear();
    why.clear();
    const int fd = open_checked(path, why);
    if (fd < 0) {
        return false;
    }
    // A file that grows while it is read stops at the limit all the same.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            contents.clear();
            return fail(path, why, std::strerror(error));
        }
        if (got == 0) {
            break;
        }
        contents.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<long long>(contents.size()) > size_limit) {
            ::close(fd);
            contents.clear();
            return fail(path, why,
                        "grew past " + std::to_string(size_limit >> 20) + " MiB while it was read");
        }
    }
    ::close(fd);
    return true;
}
