/*
 * Turns a progress file into a starting level and writes it back. Reading falls back to level 1 on
 * whatever it cannot use, so a bad file never stops the game. With 11 levels, "11" resumes there
 * and "12" means finished.
 */
#include "settings/level_progress.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "base/globals.h"
#include "platform/plain_file.h"
#include "platform/whole_file.h"

namespace {

// The number written in `text`, with blanks and line ends around it allowed; -1 when it holds
// anything else, or a number too long to be any level.
int number_in(const std::string& text) {
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return -1;
    }
    const std::string digits = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // Three digits at most keep std::stoi from overflowing; a sign or an inner blank, as in "1 2",
    // is refused too.
    if (digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoi(digits);
}

}  // namespace

level_progress::level_progress(std::string file, int levels)
    : path(std::move(file)), level_count(levels) {}

int level_progress::resume() const {
    struct stat seen {};
    // Just a missing file returns silently; another stat failure goes on to the read, whose
    // failure is logged.
    if (::stat(path.c_str(), &seen) != 0 && errno == ENOENT) {
        return 1;
    }
    std::string text;
    std::string why;
    if (!plain_file::read(path, text, why)) {
        log_file << "Progress file ignored: " << why << std::endl;
        return 1;
    }
    const int level = number_in(text);
    // Tested before the range check, which would otherwise report a finished set as an ignored
    // file.
    if (level == level_count + 1) {
        log_file << "Set was finished: starting again at level" << 1 << std::endl;
        return 1;
    }
    if (level < 1 || level > level_count) {
        log_file << "Progress file ignored: " << path << " holds no level of this set" << std::endl;
        return 1;
    }
    log_file << "Resuming at level" << level << std::endl;
    return level;
}

void level_progress::keep(int level) {
    std::string why;
    // The write comes first in the condition, so it is tried on each call even after a failure was
    // logged.
    if (!whole_file::write(path, std::to_string(level) + "\n", why) && !failure_logged) {
        log_file << "Progress not kept: " << why << std::endl;
        failure_logged = true;
    }
}
