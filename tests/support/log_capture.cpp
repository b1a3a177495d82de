/*
 * Swaps the log's stream buffer for one in memory and puts it back on destruction.
 */
#include "support/log_capture.h"

#include "base/globals.h"

// The cast reaches the rdbuf overload that replaces the buffer.
log_capture::log_capture() : saved(static_cast<std::ostream&>(log_file).rdbuf(caught.rdbuf())) {}

log_capture::~log_capture() {
    static_cast<std::ostream&>(log_file).rdbuf(saved);
}

std::vector<std::string> log_capture::lines() const {
    std::vector<std::string> result;
    std::istringstream in(caught.str());
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}
