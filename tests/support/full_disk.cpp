/*
 * Makes writes fail for lack of room, by a small tmpfs mounted in the constructor or by a file
 * size limit set in fill(). Tests ask missing() first, since the mount can fail, then call fill(),
 * write, and call stop() or let the destructor do it.
 */
#include "support/full_disk.h"

const full_disk::way full_disk::ways[2] = {{"small_tmpfs", true, "No space left on device"},
                                           {"file_size_cap", false, "File too large"}};

std::string full_disk::name_of(const testing::TestParamInfo<way>& row) {
    return row.param.name;
}

full_disk::full_disk(const way& way_to_fill, const std::filesystem::path& folder)
    : how(way_to_fill) {
    if (how.small_tmpfs) {
        disk.emplace(folder);
    }
}

full_disk::~full_disk() {
    stop();
}

std::string full_disk::missing() const {
    if (!disk || disk->mounted()) {
        return "";
    }
    return disk->why() + "; the file_size_cap row tests the same without root";
}

void full_disk::fill(std::size_t room) {
    if (how.small_tmpfs && room == 0) {
        disk->fill();
    }
    // A second fill() under the cap returns here; saving again would store the lowered limit as
    // the one to restore.
    if (how.small_tmpfs || capped) {
        return;
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved_action);
    getrlimit(RLIMIT_FSIZE, &saved_limit);
    struct rlimit cap = saved_limit;
    cap.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &cap);
    capped = true;
}

void full_disk::stop() {
    // The flag makes a repeated stop() harmless, as when the destructor follows an explicit call.
    if (capped) {
        setrlimit(RLIMIT_FSIZE, &saved_limit);
        sigaction(SIGXFSZ, &saved_action, nullptr);
        capped = false;
    }
}

void PrintTo(const full_disk::way& how, std::ostream* out) {
    *out << how.name;
}
