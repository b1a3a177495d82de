/*
 * Keeps packed state keys in a key_table with a 16-bit cost beside each.
 */
#include "search/state_store.h"

state_store::state_store(std::size_t key_bytes, std::size_t words, memory_budget& budget)
    : keys(key_bytes, words, sizeof(std::uint16_t), budget) {}

std::uint32_t state_store::add(const std::vector<std::uint64_t>& key, std::uint32_t cost) {
    const std::uint32_t id = keys.add(key);
    // Without an id there is no cost to write.
    if (id != none) {
        improve(id, cost);
    }
    return id;
}
