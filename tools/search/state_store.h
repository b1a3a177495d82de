#pragma once
// The states a search has stored: each a packed key (state_codec) with the fewest moves found to
// it, in a key_table. Which state it was reached from is not kept: the search finds that again
// for the few states of its answer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "search/key_table.h"

class memory_budget;

class state_store {
  public:
    static constexpr std::uint32_t none = key_table::none;
    // The most moves a state can be reached with: costs are kept in 15 bits.
    static constexpr std::uint32_t most_cost = 0x7ffe;

    // Keys of `key_bytes` bytes, handed in and out as `words` 64-bit words; every byte taken
    // comes from `budget`.
    state_store(std::size_t key_bytes, std::size_t words, memory_budget& budget);

    // Forget every state, for a new search.
    void clear() { keys.clear(); }
    // Room for `states` states in the hash table, after clear(): see key_table::reserve.
    void reserve(std::size_t states) { keys.reserve(states); }
    // The id of the state `key`, or none; add() then stores it in the slot found.
    std::uint32_t find(const std::vector<std::uint64_t>& key) { return keys.find(key); }
    // Store `key`, which find() has just not found, with its cost; its id, or none when that
    // would pass the memory budget or the most states an id can name.
    std::uint32_t add(const std::vector<std::uint64_t>& key, std::uint32_t cost);
    // The fewest moves found to state `id`.
    std::uint32_t cost(std::uint32_t id) const { return costs(id) & ~closed_bit; }
    // Whether state `id` has been expanded.
    bool closed(std::uint32_t id) const { return (costs(id) & closed_bit) != 0; }
    void close(std::uint32_t id) { set_costs(id, costs(id) | closed_bit); }
    // A way to state `id` of `cost` moves.
    void improve(std::uint32_t id, std::uint32_t cost) {
        set_costs(id, static_cast<std::uint16_t>(cost | (costs(id) & closed_bit)));
    }
    // State `id` unpacked into `into`, words long.
    void load(std::uint32_t id, std::vector<std::uint64_t>& into) const { keys.load(id, into); }
    std::size_t size() const { return keys.size(); }
    // The bytes of the stored states and their hash table.
    std::size_t bytes() const { return keys.bytes(); }

  private:
    static constexpr std::uint16_t closed_bit = 0x8000u;
    // A state's own bytes: the fewest moves found to it, with closed_bit once it has been
    // expanded.
    std::uint16_t costs(std::uint32_t id) const {
        std::uint16_t value;
        std::memcpy(&value, keys.extra(id), sizeof value);
        return value;
    }
    void set_costs(std::uint32_t id, std::uint16_t value) {
        std::memcpy(keys.extra(id), &value, sizeof value);
    }

    key_table keys;
};
