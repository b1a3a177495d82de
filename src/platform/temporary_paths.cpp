#include "platform/temporary_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace {

const std::string prefix = ".heftman-";
constexpr int random_letters = 6;
const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Tries before giving up on a free name: a clash is one in 56 billion.
constexpr int tries = 100;

// A held path, readable from a signal handler: the handler only reads slots in state `held`,
// and a slot is filled or emptied only while it is in state `busy`.
enum slot_state { free_slot, busy, held };
struct slot {
    std::atomic<int> state{free_slot};
    char path[PATH_MAX];
};
constexpr int slot_count = 8;
slot slots[slot_count];
static_assert(std::atomic<int>::is_always_lock_free);

// The descriptor that holds the lock of each held path. A lock belongs to its open file, not to
// the process: the writer's own descriptor may be closed before the rename, and the temporary
// stays live until it is released.
std::mutex locks_guard;
std::vector<std::pair<std::string, int>> locks;

std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path made = std::filesystem::absolute(path, error);
    return error ? path : made.lexically_normal().string();
}

// A name for a temporary in `folder` that no other process would pick.
std::string new_name(const std::string& folder) {
    thread_local std::mt19937_64 draw{std::random_device{}() ^ static_cast<unsigned>(getpid())};
    std::string name = absolute(folder.empty() ? "." : folder);
    if (name.back() != '/') {
        name += '/';
    }
    name += prefix + std::to_string(getpid()) + "-";
    for (int i = 0; i < random_letters; ++i) {
        name += letters[draw() % (sizeof letters - 1)];
    }
    return name;
}

// Whether `name` is exactly a temporary's: the prefix, a process id, a dash and the letters.
bool is_temporary_name(const std::string& name) {
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::size_t dash = name.find('-', prefix.size());
    const std::size_t digits = dash - prefix.size();
    return dash != std::string::npos && digits > 0 && digits <= 10 &&
           name.size() == dash + 1 + random_letters &&
           name.find_first_not_of("0123456789", prefix.size()) == dash &&
           name.find_first_not_of(letters, dash + 1) == std::string::npos;
}

// Take the lock that tells a live temporary on `fd`, open for writing, without waiting. The lock
// is the open file's own (it conflicts with any other open of the file, in this process too) and
// reaches a network folder's server.
bool lock(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

// Whether `path` still is the file open on `fd`.
bool still_there(int fd, const std::string& path) {
    struct stat by_fd {};
    struct stat by_path {};
    return ::fstat(fd, &by_fd) == 0 && ::lstat(path.c_str(), &by_path) == 0 &&
           by_fd.st_dev == by_path.st_dev && by_fd.st_ino == by_path.st_ino;
}

// Lock a temporary just made, open on `fd` at `path`. False when a clearing took it between its
// making and the lock: another name is to be tried. A folder where no lock can be had (a network
// folder without a lock service) keeps its temporary unlocked, and no clearing can take it.
bool lock_new(int fd, const std::string& path) {
    if (!lock(fd) && (errno == EAGAIN || errno == EACCES)) {
        return false;
    }
    return still_there(fd, path);
}

// Let one of the stop signals remove `path`, when a slot is free.
void hold_on_signal(const std::string& path) {
    const std::string full = absolute(path);
    if (full.size() >= PATH_MAX) {
        return;
    }
    for (slot& s : slots) {
        int expected = free_slot;
        if (s.state.compare_exchange_strong(expected, busy)) {
            std::memcpy(s.path, full.c_str(), full.size() + 1);
            s.state.store(held);
            return;
        }
    }
}

// Keep `path` held, live by the lock on `lock_fd` (-1: none), until release().
void keep(const std::string& path, int lock_fd) {
    hold_on_signal(path);
    if (lock_fd >= 0) {
        const std::lock_guard<std::mutex> guard(locks_guard);
        locks.emplace_back(absolute(path), lock_fd);
    }
}

// `name` in the folder `at` and all in it, with calls that are safe in a signal handler.
void remove_tree(int at, const char* name, int depth) {
    if (::unlinkat(at, name, 0) == 0 || (errno != EISDIR && errno != EPERM) || depth > 16) {
        return;
    }
    const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    // Entries removed while the folder is read may hide others: read it again until it is empty.
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(folder, 0, SEEK_SET);
        char buffer[4096];
        for (ssize_t got; (got = ::getdents64(folder, buffer, sizeof buffer)) > 0;) {
            for (ssize_t offset = 0; offset < got;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                    remove_tree(folder, entry->d_name, depth + 1);
                    removed = true;
                }
            }
        }
    }
    ::close(folder);
    ::unlinkat(at, name, AT_REMOVEDIR);
}

void remove_held() {
    for (slot& s : slots) {
        if (s.state.load() == held) {
            remove_tree(AT_FDCWD, s.path, 0);
        }
    }
}

void on_stop(int signal_number) {
    const int saved = errno;
    remove_held();
    // The handler was reset on entry: the signal, blocked until the handler returns, then ends
    // the program as it would have.
    ::raise(signal_number);
    errno = saved;
}

}  // namespace

bool temporary_paths::make_file(const std::string& folder, std::string& made, int& fd) {
    for (int i = 0; i < tries; ++i) {
        made = new_name(folder);
        fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return false;
        }
        // The lock stays with a second descriptor of the same open file, which the writer's
        // close leaves open.
        const int lock_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lock_fd < 0 || !lock_new(fd, made)) {
            const int error = errno;
            ::close(fd);
            if (lock_fd >= 0) {
                ::close(lock_fd);
            }
            errno = error;
            if (lock_fd < 0) {
                ::unlink(made.c_str());
                return false;
            }
            continue;
        }
        keep(made, lock_fd);
        return true;
    }
    errno = EEXIST;
    return false;
}

bool temporary_paths::make_folder(const std::string& folder, std::string& made) {
    for (int i = 0; i < tries; ++i) {
        made = new_name(folder);
        if (::mkdir(made.c_str(), 0777) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        // The mark comes first: until it is there, no clearing takes the folder.
        const std::string mark = made + "/" + folder_mark;
        const int mark_fd =
            ::open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (mark_fd < 0) {
            const int error = errno;
            ::rmdir(made.c_str());
            errno = error;
            return false;
        }
        if (!lock_new(mark_fd, mark)) {
            ::close(mark_fd);
            continue;
        }
        keep(made, mark_fd);
        return true;
    }
    errno = EEXIST;
    return false;
}

void temporary_paths::unmark(const std::string& made) {
    ::unlink((made + "/" + folder_mark).c_str());
}

void temporary_paths::hold(const std::string& path) {
    struct stat seen {};
    const bool folder = ::lstat(path.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode);
    const std::string lock_path = folder ? path + "/" + folder_mark : path;
    int fd = ::open(lock_path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && !lock(fd)) {
        ::close(fd);
        fd = -1;
    }
    keep(path, fd);
}

void temporary_paths::release(const std::string& path) {
    const std::string full = absolute(path);
    for (slot& s : slots) {
        int expected = held;
        if (s.state.load() == held && full == s.path &&
            s.state.compare_exchange_strong(expected, busy)) {
            s.state.store(free_slot);
            break;
        }
    }
    const std::lock_guard<std::mutex> guard(locks_guard);
    for (auto it = locks.begin(); it != locks.end(); ++it) {
        if (it->first == full) {
            ::close(it->second);
            locks.erase(it);
            return;
        }
    }
}

void temporary_paths::clear_stale(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!is_temporary_name(it->path().filename().string())) {
            continue;
        }
        const std::string path = it->path().string();
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0 ||
            (!S_ISREG(seen.st_mode) && !S_ISDIR(seen.st_mode))) {
            continue;
        }
        // A file is its own lock; a folder is one of ours only with the mark in it.
        const std::string lock_path = S_ISREG(seen.st_mode) ? path : path + "/" + folder_mark;
        const int fd = ::open(lock_path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat locked {};
        if (::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) && lock(fd) &&
            still_there(fd, lock_path)) {
            remove_tree(AT_FDCWD, path.c_str(), 0);
        }
        ::close(fd);
    }
}

void temporary_paths::remove_on(int signal_number) {
    struct sigaction action = {};
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal_number, &action, nullptr);
}

void temporary_paths::remove_on_stop_signals() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        remove_on(signal_number);
    }
}
