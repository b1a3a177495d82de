/*
 * Keeps a running count of bytes against a limit and allocates nothing itself.
 */
#include "search/memory_budget.h"

#include <algorithm>

memory_budget::memory_budget(std::size_t limit) : allowed(limit) {}

bool memory_budget::take(std::size_t bytes) {
    // Subtracting only once bytes is known to fit avoids the wrap that taken + bytes could have.
    if (bytes > allowed || taken > allowed - bytes) {
        return false;
    }
    taken += bytes;
    most = std::max(most, taken);
    return true;
}

void memory_budget::give(std::size_t bytes) {
    taken -= std::min(bytes, taken);
}
