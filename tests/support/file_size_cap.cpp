/*
 * Saves the signal action and the limit, then lowers the soft limit alone, so the destructor can
 * raise it again without root.
 */
#include "support/file_size_cap.h"

file_size_cap::file_size_cap(std::size_t bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved_action);
    getrlimit(RLIMIT_FSIZE, &saved_limit);
    struct rlimit cap = saved_limit;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
}

file_size_cap::~file_size_cap() {
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    sigaction(SIGXFSZ, &saved_action, nullptr);
}
