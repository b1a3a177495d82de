/*
 * Keeps six extra bytes beside each packed key, a 16-bit cost and then the parent's id, written by
 * add() and improve().
 */
#include "level_tool/state_store.h"

state_store::state_store(std::size_t key_bytes, std::size_t words, memory_budget& budget)
    : keys(key_bytes, words, sizeof(std::uint16_t) + sizeof(std::uint32_t), budget) {}

std::uint32_t state_store::add(const std::vector<std::uint64_t>& key, std::uint32_t parent,
                               std::uint32_t cost) {
    const std::uint32_t id = keys.add(key);
    if (id != none) {
        improve(id, parent, cost);
    }
    return id;
}

void state_store::improve(std::uint32_t id, std::uint32_t parent, std::uint32_t cost) {
    // The closed bit shares the cost's 16 bits, so it is carried over; a cost above most_cost
    // would spoil it.
    set_costs(id, static_cast<std::uint16_t>(cost | (costs(id) & closed_bit)));
    std::memcpy(keys.extra(id) + sizeof(std::uint16_t), &parent, sizeof parent);
}

std::uint32_t state_store::parent(std::uint32_t id) const {
    std::uint32_t value;
    std::memcpy(&value, keys.extra(id) + sizeof(std::uint16_t), sizeof value);
    return value;
}
