#pragma once
// The states waiting to be expanded, in buckets by their moves so far plus the bound on the
// moves left: the lowest bucket first and, within it, the state pushed last, so that of states
// equally promising the one reached with more moves, nearer the door, comes first.

#include <cstddef>
#include <cstdint>
#include <vector>

class memory_budget;

class open_queue {
  public:
    // Every byte of the buckets comes from `budget`.
    explicit open_queue(memory_budget& budget);
    ~open_queue();
    open_queue(const open_queue&) = delete;
    open_queue& operator=(const open_queue&) = delete;

    // Empty every bucket, for a new search.
    void clear();
    // Add state `id` at `priority`, which is never below that of a state popped before; false
    // when that would pass the memory budget.
    bool push(std::uint32_t id, std::uint32_t priority);
    // Take the next state below `below` into `id` and its bucket's priority into `priority`;
    // false when none is left there. Buckets left behind give their bytes back.
    bool pop(std::uint32_t below, std::uint32_t& id, std::uint32_t& priority);
    std::size_t bytes() const { return bucket_bytes; }

  private:
    memory_budget& budget;
    std::vector<std::vector<std::uint32_t>> buckets;
    std::size_t bucket_bytes = 0;
    std::size_t lowest = 0;  // no state is below this bucket
};
