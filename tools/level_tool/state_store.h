#pragma once
// The states a search has stored: each a packed key (state_codec) with the fewest moves found to
// it and the state it was reached from, in chunks that never move, so that growing never copies
// them, and found again through a hash table of their ids.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "level_tool/bulk_allocator.h"

class memory_budget;

class state_store {
  public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    // The most moves a state can be reached with: costs are kept in 15 bits.
    static constexpr std::uint32_t most_cost = 0x7ffe;

    // Keys of `key_bytes` bytes, handed in and out as `words` 64-bit words; every byte taken
    // comes from `budget`.
    state_store(std::size_t key_bytes, std::size_t words, memory_budget& budget);
    ~state_store();
    state_store(const state_store&) = delete;
    state_store& operator=(const state_store&) = delete;

    // Forget every state, for a new search.
    void clear();
    // The id of the state `key`, or none; add() then stores it in the slot found.
    std::uint32_t find(const std::vector<std::uint64_t>& key);
    // Store `key`, which find() has just not found, with its parent and cost; its id, or none
    // when that would pass the memory budget or the most states an id can name.
    std::uint32_t add(const std::vector<std::uint64_t>& key, std::uint32_t parent,
                      std::uint32_t cost);
    // The fewest moves found to state `id`.
    std::uint32_t cost(std::uint32_t id) const { return costs(id) & ~closed_bit; }
    // Whether state `id` has been expanded.
    bool closed(std::uint32_t id) const { return (costs(id) & closed_bit) != 0; }
    void close(std::uint32_t id) { costs(id) |= closed_bit; }
    // A way to state `id` of `cost` moves, from `parent`.
    void improve(std::uint32_t id, std::uint32_t parent, std::uint32_t cost);
    std::uint32_t parent(std::uint32_t id) const;
    // State `id` unpacked into `into`, words long.
    void load(std::uint32_t id, std::vector<std::uint64_t>& into) const;
    std::size_t size() const { return stored; }
    // The bytes of the stored states and their hash table.
    std::size_t bytes() const;

  private:
    static constexpr std::uint16_t closed_bit = 0x8000u;
    // States per chunk: the first holds 1024, each next one twice as many up to 65536.
    static constexpr unsigned first_chunk = 10;
    static constexpr unsigned last_chunk = 16;
    // Ids fill the low 28 bits of a slot of the hash table, 4 bits of the hash the rest.
    static constexpr std::uint32_t id_bits = 28;
    static constexpr std::uint32_t id_mask = (std::uint32_t{1} << id_bits) - 1;

    struct chunk {
        std::unique_ptr<std::uint8_t[]> keys;
        std::unique_ptr<std::uint32_t[]> parents;
        // The fewest moves found to the state, with closed_bit once it has been expanded.
        std::unique_ptr<std::uint16_t[]> costs;
    };
    // The chunk that holds state `id`, and the state's place in it.
    static std::pair<std::size_t, std::size_t> locate(std::size_t id);
    static std::size_t chunk_states(std::size_t k);
    std::uint16_t& costs(std::uint32_t id);
    std::uint16_t costs(std::uint32_t id) const;
    const std::uint8_t* stored_key(std::uint32_t id) const;
    bool same_key(std::uint32_t id, const std::vector<std::uint64_t>& key) const;
    std::uint64_t hash_of(const std::vector<std::uint64_t>& key) const;
    // A table twice the size, whose bytes add() has taken.
    void grow_table();

    std::size_t key_bytes;
    std::size_t words;
    memory_budget& budget;
    std::vector<chunk> chunks;
    std::size_t stored = 0;
    std::size_t chunk_bytes = 0;
    // Open addressing: the state's id + 1 in the low bits, 4 bits of its hash above them; 0
    // when free. Never more than 70% full.
    std::vector<std::uint32_t, bulk_allocator<std::uint32_t>> table;
    std::size_t found_slot = 0;
    std::uint32_t found_tag = 0;
    std::vector<std::uint64_t> rehashed;  // a key being moved to a grown table
};
