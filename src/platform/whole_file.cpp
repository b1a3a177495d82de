#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/folder_link.h"
#include "platform/temporary_paths.h"

namespace {

bool fail(const std::string& path, std::string& why, int error) {
    why = path + ": " + std::strerror(error);
    return false;
}

bool fail(const std::string& path, std::string& why, const char* reason) {
    why = path + ": " + reason;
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
// Opened without blocking, so a FIFO that no one reads is said at once rather than waited on.
bool write_straight(const std::string& path, const std::string& contents, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        return fail(path, why, "a FIFO that no program reads");
    }
    if (fd < 0) {
        return fail(path, why, errno);
    }
    // A reader that is slower than the writer is waited for.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !write_all(fd, contents)) {
        const int error = errno;
        ::close(fd);
        return fail(path, why, error);
    }
    if (::close(fd) != 0) {
        return fail(path, why, errno);
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The new file takes the place of `old`: its owner and group where the writer may give them,
// its permissions without the set-id and sticky bits.
bool take_place_of(int fd, const struct stat& old) {
    // Root may give the file back to its owner; a user may still give it its group, when they
    // belong to it.
    const bool another_owner = old.st_uid != ::geteuid() || old.st_gid != ::getegid();
    if (another_owner && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be given: the file is the writer's, as a new one would be.
    }
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}

// Where a write of a path goes: refused (a folder), written straight (a device, a FIFO), or
// renamed over `target` in its folder, with `old` the file it replaces, when it replaces one.
struct destination {
    enum { refused, straight, renamed } how = renamed;
    std::string target;
    bool replacing = false;
    struct stat old {};
};

destination destination_of(const std::string& path) {
    destination to;
    to.target = path;
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) {
        return to;
    }
    struct stat through = seen;
    if (S_ISLNK(seen.st_mode) && ::stat(path.c_str(), &through) != 0) {
        // A link that leads nowhere is replaced.
        through = seen;
    }
    if (S_ISDIR(through.st_mode)) {
        to.how = destination::refused;
    } else if (!S_ISREG(through.st_mode) && !S_ISLNK(through.st_mode)) {
        to.how = destination::straight;
    } else if (S_ISREG(seen.st_mode)) {
        to.replacing = true;
        to.old = seen;
    } else if (S_ISREG(through.st_mode)) {
        const std::string file = folder_link::inside_target(path);
        if (!file.empty()) {
            to.target = file;
            to.replacing = true;
            to.old = through;
        }
    }
    return to;
}

}  // namespace

bool whole_file::check(const std::string& path, std::string& why) {
    const destination to = destination_of(path);
    if (to.how == destination::refused) {
        return fail(path, why, EISDIR);
    }
    if (to.how == destination::straight) {
        return ::access(path.c_str(), W_OK) == 0 || fail(path, why, errno);
    }
    const std::string folder = folder_of(to.target);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        // A folder that is missing is said of the file, as the write would say it.
        return fail(errno == ENOENT ? path : folder, why, errno);
    }
    return true;
}

bool whole_file::write(const std::string& path, const std::string& contents, std::string& why) {
    const destination to = destination_of(path);
    if (to.how == destination::refused) {
        return fail(path, why, EISDIR);
    }
    if (to.how == destination::straight) {
        return write_straight(path, contents, why);
    }
    const std::string folder = folder_of(to.target);
    temporary_paths::clear_stale(folder);
    std::string temporary;
    int fd = -1;
    if (!temporary_paths::make_file(folder, temporary, fd)) {
        return fail(path, why, errno);
    }
    bool ok =
        (!to.replacing || take_place_of(fd, to.old)) && write_all(fd, contents) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), to.target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    temporary_paths::release(temporary);
    return ok || fail(path, why, error);
}
