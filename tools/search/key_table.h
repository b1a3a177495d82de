#pragma once
// Keys of a fixed length, each stored once under an id that never changes, with a few bytes of
// its own beside it, in chunks that never move, so that growing never copies them; found again
// through a hash table of their ids. Every byte taken comes from a memory budget.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "search/bulk_allocator.h"

class memory_budget;

class key_table {
  public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    // Keys of `key_bytes` bytes, handed in and out as `words` 64-bit words, each with
    // `extra_bytes` bytes of its own; every byte taken comes from `budget`.
    key_table(std::size_t key_bytes, std::size_t words, std::size_t extra_bytes,
              memory_budget& budget);
    ~key_table();
    key_table(const key_table&) = delete;
    key_table& operator=(const key_table&) = delete;

    // Forget every key, for a new search.
    void clear();
    // Make the hash table, still empty, large enough for `keys` keys, when the budget allows,
    // so that a table known to fill does not grow (each growth hashes every key again).
    void reserve(std::size_t keys);
    // The id of `key`, or none; add() then stores it in the slot found.
    std::uint32_t find(const std::vector<std::uint64_t>& key);
    // Store `key`, which find() has just not found, its own bytes zero; its id, or none when
    // that would pass the memory budget or the most keys an id can name.
    std::uint32_t add(const std::vector<std::uint64_t>& key);
    // Key `id` unpacked into `into`, words long.
    void load(std::uint32_t id, std::vector<std::uint64_t>& into) const;
    // The bytes of key `id`'s own, right after the key, so that a key found brings them along.
    std::uint8_t* extra(std::uint32_t id) { return record(id) + key_bytes; }
    const std::uint8_t* extra(std::uint32_t id) const { return record(id) + key_bytes; }
    std::size_t size() const { return stored; }
    // The bytes of the stored keys, their own bytes and the hash table.
    std::size_t bytes() const;

  private:
    // Keys per chunk: the first holds 2^first_chunk, some 16 KB of them (a search of the
    // generator or the editor often stores no more), each next one twice as many up to 2048,
    // so that the room left in the last chunk stays small beside the keys stored.
    static constexpr unsigned last_chunk = 11;
    // Ids fill the low 28 bits of a slot of the hash table, 4 bits of the hash the rest.
    static constexpr std::uint32_t id_bits = 28;
    static constexpr std::uint32_t id_mask = (std::uint32_t{1} << id_bits) - 1;

    // Each key and its own bytes, one after the other.
    using chunk = std::unique_ptr<std::uint8_t[]>;
    // The chunk that holds key `id`, and the key's place in it.
    std::pair<std::size_t, std::size_t> locate(std::size_t id) const {
        if (id < (std::size_t{1} << last_chunk)) {
            if (id < (std::size_t{1} << first_chunk)) {
                return {0, id};
            }
            const auto top = static_cast<std::size_t>(63 - __builtin_clzll(id));
            return {top - first_chunk + 1, id - (std::size_t{1} << top)};
        }
        const std::size_t beyond = id - (std::size_t{1} << last_chunk);
        return {last_chunk - first_chunk + 1 + (beyond >> last_chunk),
                beyond & ((std::size_t{1} << last_chunk) - 1)};
    }
    std::size_t chunk_keys(std::size_t k) const;
    std::uint8_t* record(std::uint32_t id) const {
        const auto [k, at] = locate(id);
        return &chunks[k][at * (key_bytes + extra_bytes)];
    }
    bool same_key(std::uint32_t id, const std::vector<std::uint64_t>& key) const;
    std::uint64_t hash_of(const std::vector<std::uint64_t>& key) const;
    // A table half as large again, whose bytes add() has taken.
    void grow_table();
    static std::size_t grown(std::size_t slots) { return slots + slots / 2; }
    // A key's first slot, from the high half of its hash scaled to the table's size (which need
    // not be a power of two), and its tag, from the low bits, which say nothing of the slot.
    std::size_t home(std::uint64_t hash) const {
        return static_cast<std::size_t>(((hash >> 32) * table.size()) >> 32);
    }
    static std::uint32_t tag_of(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash & 0xf) << id_bits;
    }
    std::size_t next_slot(std::size_t slot) const {
        return slot + 1 == table.size() ? 0 : slot + 1;
    }

    std::size_t key_bytes;
    std::size_t words;
    std::size_t extra_bytes;
    unsigned first_chunk;
    memory_budget& budget;
    std::vector<chunk> chunks;
    std::size_t stored = 0;
    std::size_t chunk_bytes = 0;
    // Open addressing: the key's id + 1 in the low bits, 4 bits of its hash above them; 0
    // when free. Never more than 80% full, and grown by half, so that it is 53 to 80% full.
    std::vector<std::uint32_t, bulk_allocator<std::uint32_t>> table;
    std::size_t found_slot = 0;
    std::uint32_t found_tag = 0;
    std::vector<std::uint64_t> rehashed;  // a key being moved to a grown table
};
