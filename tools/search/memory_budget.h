#pragma once
// The bytes that one search may take, shared by all of its tables: each takes its bytes here
// before it grows, so that a search that would pass the limit gives up instead.

#include <cstddef>

class memory_budget {
  public:
    // Nothing taken, `limit` bytes allowed.
    explicit memory_budget(std::size_t limit);

    void set_limit(std::size_t bytes) { allowed = bytes; }
    std::size_t limit() const { return allowed; }
    // Count `bytes` more as taken and return true, or return false and take nothing when they
    // would pass the limit.
    bool take(std::size_t bytes);
    // Count `bytes` taken before as free again.
    void give(std::size_t bytes);
    // Count the most taken again from what is taken now, for a new search.
    void new_peak() { most = taken; }
    std::size_t used() const { return taken; }
    // The most bytes taken at once since new_peak().
    std::size_t peak() const { return most; }

  private:
    std::size_t allowed;
    std::size_t taken = 0;
    std::size_t most = 0;
};
