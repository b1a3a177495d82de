#include "search/key_table.h"

#include <algorithm>
#include <cstring>

#include "search/memory_budget.h"

namespace {

unsigned first_chunk_bits(std::size_t record_bytes) {
    unsigned bits = 4;
    while (bits < 10 && (std::size_t{2} << bits) * record_bytes <= 16384) {
        ++bits;
    }
    return bits;
}

}  // namespace

key_table::key_table(std::size_t bytes_of_key, std::size_t words_of_key, std::size_t own_bytes,
                     memory_budget& shared)
    : key_bytes(bytes_of_key),
      words(words_of_key),
      extra_bytes(own_bytes),
      first_chunk(first_chunk_bits(bytes_of_key + own_bytes)),
      budget(shared) {}

key_table::~key_table() {
    budget.give(bytes());
}

void key_table::clear() {
    budget.give(bytes());
    chunks.clear();
    stored = 0;
    chunk_bytes = 0;
    decltype(table)().swap(table);
    // Without room for the first table nothing can be stored: find() and add() find nothing.
    if (budget.take(1024 * sizeof(std::uint32_t))) {
        table.assign(1024, 0);
    }
}

void key_table::reserve(std::size_t keys) {
    const std::size_t slots = keys + keys / 4 + 1;
    if (stored > 0 || slots <= table.size() || !budget.take(slots * sizeof(std::uint32_t))) {
        return;
    }
    budget.give(table.capacity() * sizeof(std::uint32_t));
    decltype(table)(slots, 0).swap(table);
}

std::size_t key_table::chunk_keys(std::size_t k) const {
    return std::size_t{1} << (first_chunk +
                              std::min<std::size_t>(k == 0 ? 0 : k - 1, last_chunk - first_chunk));
}

// A key's bytes are those of its words, low byte first: on a little-endian machine, the first
// bytes of the words as they lie in memory.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool little_endian = true;
#else
constexpr bool little_endian = false;
#endif

void key_table::load(std::uint32_t id, std::vector<std::uint64_t>& into) const {
    into.resize(words);
    std::fill(into.begin(), into.end(), 0);
    const std::uint8_t* bytes_of = record(id);
    if (little_endian) {
        std::memcpy(into.data(), bytes_of, key_bytes);
        return;
    }
    for (std::size_t i = 0; i < key_bytes; ++i) {
        into[i / 8] |= std::uint64_t{bytes_of[i]} << (8 * (i % 8));
    }
}

bool key_table::same_key(std::uint32_t id, const std::vector<std::uint64_t>& key) const {
    const std::uint8_t* bytes_of = record(id);
    if (little_endian) {
        // A word at a time; a chunk has room for the last word's bytes past its last record.
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t word;
            std::memcpy(&word, bytes_of + 8 * w, sizeof word);
            const std::size_t left = key_bytes - 8 * w;
            if (left < 8) {
                word &= (std::uint64_t{1} << (8 * left)) - 1;
            }
            if (word != key[w]) {
                return false;
            }
        }
        return true;
    }
    for (std::size_t i = 0; i < key_bytes; ++i) {
        if (bytes_of[i] != static_cast<std::uint8_t>(key[i / 8] >> (8 * (i % 8)))) {
            return false;
        }
    }
    return true;
}

std::uint64_t key_table::hash_of(const std::vector<std::uint64_t>& key) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t i = 0; i < words; ++i) {
        h = (h ^ key[i]) * 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 29);
}

std::uint32_t key_table::find(const std::vector<std::uint64_t>& key) {
    if (table.empty()) {
        return none;
    }
    const std::uint64_t hash = hash_of(key);
    found_tag = tag_of(hash);
    for (found_slot = home(hash); table[found_slot] != 0; found_slot = next_slot(found_slot)) {
        if ((table[found_slot] & ~id_mask) != found_tag) {
            continue;
        }
        const std::uint32_t id = (table[found_slot] & id_mask) - 1;
        if (same_key(id, key)) {
            return id;
        }
    }
    return none;
}

std::uint32_t key_table::add(const std::vector<std::uint64_t>& key) {
    if (table.empty() || stored >= id_mask - 1) {
        return none;
    }
    // Room for a new chunk when this one is full, and a table twice the size while the old one
    // is still there.
    const std::size_t new_chunk = locate(stored).first >= chunks.size()
                                      ? chunk_keys(chunks.size()) * (key_bytes + extra_bytes)
                                      : 0;
    const bool table_full = (stored + 1) * 5 > table.size() * 4;
    const std::size_t new_table = table_full ? grown(table.size()) * sizeof(std::uint32_t) : 0;
    if (!budget.take(new_chunk + new_table)) {
        return none;
    }
    if (new_chunk) {
        // Not cleared: add() writes every byte of a record it hands out. Eight bytes more, so
        // that a key's last word can be read whole.
        chunks.push_back(chunk(new std::uint8_t[new_chunk + 8]));
        chunk_bytes += new_chunk;
    }
    const auto id = static_cast<std::uint32_t>(stored++);
    table[found_slot] = found_tag | (id + 1);
    std::uint8_t* bytes_of = record(id);
    for (std::size_t i = 0; i < key_bytes; ++i) {
        bytes_of[i] = static_cast<std::uint8_t>(key[i / 8] >> (8 * (i % 8)));
    }
    std::memset(bytes_of + key_bytes, 0, extra_bytes);
    if (table_full) {
        grow_table();
    }
    return id;
}

void key_table::grow_table() {
    const std::size_t old_bytes = table.capacity() * sizeof(std::uint32_t);
    decltype(table)(grown(table.size()), 0).swap(table);
    for (std::size_t id = 0; id < stored; ++id) {
        load(static_cast<std::uint32_t>(id), rehashed);
        const std::uint64_t hash = hash_of(rehashed);
        std::size_t slot = home(hash);
        while (table[slot] != 0) {
            slot = next_slot(slot);
        }
        table[slot] = tag_of(hash) | static_cast<std::uint32_t>(id + 1);
    }
    budget.give(old_bytes);
}

std::size_t key_table::bytes() const {
    return chunk_bytes + table.capacity() * sizeof(std::uint32_t);
}
