/*
 * Keeps state ids in one stack per priority and asks the budget for room before a stack or the row
 * of stacks grows. The cursor lowest only moves up between clears, and pop frees each drained
 * bucket it passes, so an id pushed below the cursor would not be found.
 */
#include "search/open_queue.h"

#include <algorithm>

#include "search/memory_budget.h"

open_queue::open_queue(memory_budget& shared) : budget(shared) {}

open_queue::~open_queue() {
    budget.give(bucket_bytes);
}

void open_queue::clear() {
    buckets.clear();
    budget.give(bucket_bytes);
    bucket_bytes = 0;
    lowest = 0;
}

bool open_queue::push(std::uint32_t id, std::uint32_t priority) {
    if (priority >= buckets.size()) {
        // The buckets themselves count too: a far door makes many.
        const std::size_t more =
            (std::size_t{priority} + 1 - buckets.size()) * sizeof(std::vector<std::uint32_t>);
        if (!budget.take(more)) {
            return false;
        }
        buckets.resize(std::size_t{priority} + 1);
        bucket_bytes += more;
    }
    std::vector<std::uint32_t>& bucket = buckets[priority];
    if (bucket.size() == bucket.capacity()) {
        // Room doubles from 16 ids, to 32, then 64, so the budget is asked seldom.
        const std::size_t more = std::max<std::size_t>(16, bucket.capacity());
        if (!budget.take(more * sizeof(std::uint32_t))) {
            return false;
        }
        bucket.reserve(bucket.capacity() + more);
        bucket_bytes += more * sizeof(std::uint32_t);
    }
    bucket.push_back(id);
    return true;
}

bool open_queue::pop(std::uint32_t below, std::uint32_t& id, std::uint32_t& priority) {
    // Stopping at below leaves that bucket untouched, so a later call with a higher bound resumes
    // there.
    for (; lowest < buckets.size() && lowest < below; ++lowest) {
        std::vector<std::uint32_t>& bucket = buckets[lowest];
        if (!bucket.empty()) {
            id = bucket.back();
            bucket.pop_back();
            priority = static_cast<std::uint32_t>(lowest);
            return true;
        }
        // Popping keeps a vector's capacity; the swap releases it, so the size is read first.
        const std::size_t freed = bucket.capacity() * sizeof(std::uint32_t);
        std::vector<std::uint32_t>().swap(bucket);
        bucket_bytes -= freed;
        budget.give(freed);
    }
    return false;
}
