#include "search/walk_costs.h"

#include <algorithm>
#include <cstring>

#include "search/memory_budget.h"
#include "search/region_walk.h"
#include "search/search_places.h"

namespace {

std::vector<std::uint32_t> places_under(const search_places& places) {
    std::vector<std::uint32_t> under(places.count(), static_cast<std::uint32_t>(places.count()));
    // The last place stands for a start cell that is no open cell: never a place to stand on
    // that a group could note.
    for (std::uint32_t p = 0; p + 1 < places.count(); ++p) {
        under[p] = places.open_at(places.x(p), places.y(p) + 1);
    }
    return under;
}

// A place's number among those on the ground, where the figure stands whatever the blocks.
std::vector<std::uint32_t> ground_numbers(const search_places& places, std::uint32_t none) {
    std::vector<std::uint32_t> numbers(places.count(), none);
    std::uint32_t count = 0;
    for (std::uint32_t p = 0; p < places.count(); ++p) {
        if (places.on_ground(p)) {
            numbers[p] = count++;
        }
    }
    return numbers;
}

}  // namespace

walk_costs::walk_costs(const search_places& open, const state_codec& packing, memory_budget& shared)
    : codec(packing),
      budget(shared),
      under(places_under(open)),
      on_ground(ground_numbers(open, no_slot)),
      ground_places(static_cast<std::uint32_t>(
          on_ground.size() - std::count(on_ground.begin(), on_ground.end(), no_slot))),
      // Two facings on each place over the ground and over each block.
      slots(2 * (std::size_t{ground_places} + open.blocks().size())),
      groups(packing.group_bytes(), packing.group_words(), 2 + slots, shared),
      cache_keys(cached * packing.group_words(), 0),
      cache_ids(cached, key_table::none) {}

void walk_costs::clear() {
    groups.clear();
    std::fill(cache_ids.begin(), cache_ids.end(), key_table::none);
    left_out = false;
}

void walk_costs::reserve(std::size_t count) {
    // A slot of the table takes 4 bytes, and it is never more than 80% full.
    groups.reserve(std::min(count, budget.limit() / 4 / 5));
}

std::uint32_t walk_costs::group_of_key() {
    const std::size_t words = key.size();
    std::uint64_t h = 0;
    for (std::uint64_t word : key) {
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    const std::size_t at = static_cast<std::size_t>(h >> 56);
    std::uint64_t* kept = &cache_keys[at * words];
    bool same = cache_ids[at] != key_table::none;
    for (std::size_t w = 0; same && w < words; ++w) {
        same = kept[w] == key[w];
    }
    if (same) {
        return cache_ids[at];
    }
    const std::uint32_t id = groups.find(key);
    if (id != key_table::none) {
        // Only groups found: one not found yet may be noted later.
        std::copy(key.begin(), key.end(), kept);
        cache_ids[at] = id;
    }
    return id;
}

std::uint32_t walk_costs::slot(node at, const std::vector<std::uint32_t>& blocks) const {
    const std::uint32_t place = at / 2;
    if (on_ground[place] != no_slot) {
        return 2 * on_ground[place] + (at & 1);
    }
    const auto over = std::lower_bound(blocks.begin(), blocks.end(), under[place]);
    if (over == blocks.end() || *over != under[place]) {
        return no_slot;
    }
    return static_cast<std::uint32_t>(2 * (ground_places + (over - blocks.begin())) + (at & 1));
}

walk_costs::verdict walk_costs::covers(bool carrying, const std::vector<std::uint32_t>& blocks,
                                       node at, std::uint32_t cost) {
    const std::uint32_t id =
        codec.pack_group(carrying, blocks, key) ? group_of_key() : key_table::none;
    if (id == key_table::none) {
        return verdict::unwalked;
    }
    return known_moves(id, at, blocks) <= cost ? verdict::covered : verdict::uncovered;
}

std::uint32_t walk_costs::group(bool carrying, const std::vector<std::uint32_t>& blocks) {
    return codec.pack_group(carrying, blocks, key) ? group_of_key() : none;
}

std::uint32_t walk_costs::known_moves(std::uint32_t id, node at,
                                      const std::vector<std::uint32_t>& blocks) const {
    const std::uint32_t s = slot(at, blocks);
    if (s == no_slot) {
        return unknown;
    }
    const std::uint8_t* own = groups.extra(id);
    if (own[2 + s] == far) {
        return unknown;
    }
    return first_walk(own) + own[2 + s];
}

std::uint32_t walk_costs::first_walk(const std::uint8_t* own) {
    std::uint16_t first;
    std::memcpy(&first, own, sizeof first);
    return first;
}

bool walk_costs::noted_no_sooner(std::uint32_t id, node at,
                                 const std::vector<std::uint32_t>& blocks,
                                 std::uint32_t cost) const {
    const std::uint32_t s = slot(at, blocks);
    if (s == no_slot) {
        return false;
    }
    const std::uint8_t* own = groups.extra(id);
    if (own[2 + s] == 0) {
        // The first walk's moves, or a walk's that came sooner still.
        return false;
    }
    // Far: none came within a byte of the first walk.
    return first_walk(own) + own[2 + s] >= cost;
}

void walk_costs::note(bool carrying, const std::vector<std::uint32_t>& blocks, std::uint32_t cost,
                      const region_walk& walk) {
    if (!codec.pack_group(carrying, blocks, key)) {
        // Blocks the rules never leave: counted as a walk left out, so that nothing rests on it.
        left_out = true;
        return;
    }
    std::uint32_t id = groups.find(key);
    if (id == key_table::none) {
        // Only an aid: past its share of the memory the search goes on without new groups.
        if (groups.bytes() >= budget.limit() / 4 || (id = groups.add(key)) == key_table::none) {
            left_out = true;
            return;
        }
        std::uint8_t* own = groups.extra(id);
        const auto first = static_cast<std::uint16_t>(cost);
        std::memcpy(own, &first, sizeof first);
        std::memset(own + 2, far, slots);
    }
    std::uint8_t* own = groups.extra(id);
    const std::uint32_t first = first_walk(own);
    for (node n : walk.reached()) {
        const std::uint32_t s = slot(n, blocks);
        if (s == no_slot) {
            continue;
        }
        // Kept as moves beyond the first walk's, rounded up where that cannot be written: a
        // cost noted too high only keeps a state the search could have dropped.
        const std::uint32_t moves = cost + walk.moves_to(n);
        const std::uint32_t beyond = moves > first ? moves - first : 0;
        if (beyond < far && beyond < own[2 + s]) {
            own[2 + s] = static_cast<std::uint8_t>(beyond);
        }
    }
}
