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
#include <random>

namespace {

const std::string prefix = ".heftman-";
constexpr int random_letters = 6;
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

std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path made = std::filesystem::absolute(path, error);
    return error ? path : made.lexically_normal().string();
}

// A name for a temporary in `folder` that no other process would pick.
std::string new_name(const std::string& folder) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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

// The writer's process id when `name` is one of our temporaries, else 0.
pid_t writer_of(const std::string& name) {
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const std::size_t dash = name.find('-', prefix.size());
    const std::size_t digits = dash - prefix.size();
    if (dash == std::string::npos || digits == 0 || digits > 10 ||
        name.size() != dash + 1 + random_letters ||
        name.find_first_not_of("0123456789", prefix.size()) != dash) {
        return 0;
    }
    const long long pid = std::stoll(name.substr(prefix.size(), digits));
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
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
        if (fd >= 0) {
            hold(made);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool temporary_paths::make_folder(const std::string& folder, std::string& made) {
    for (int i = 0; i < tries; ++i) {
        made = new_name(folder);
        if (::mkdir(made.c_str(), 0777) == 0) {
            hold(made);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void temporary_paths::hold(const std::string& path) {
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

void temporary_paths::release(const std::string& path) {
    const std::string full = absolute(path);
    for (slot& s : slots) {
        int expected = held;
        if (s.state.load() == held && full == s.path &&
            s.state.compare_exchange_strong(expected, busy)) {
            s.state.store(free_slot);
            return;
        }
    }
}

void temporary_paths::clear_stale(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        const pid_t writer = writer_of(it->path().filename().string());
        if (writer != 0 && writer != getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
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
