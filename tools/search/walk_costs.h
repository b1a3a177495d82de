#pragma once
// What the walks a search has made show: for each group of states (a set of blocks, and whether
// the figure carries one) that some walk has been made in, the fewest moves known to bring the
// figure to each node where it can stand. A state that a walk made before reached as cheaply
// adds nothing: everything it could walk to, that walk reached no later, so the search need
// neither store nor expand it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/key_table.h"
#include "search/move_outcomes.h"
#include "search/state_codec.h"

class memory_budget;
class region_walk;
class search_places;

class walk_costs {
  public:
    using node = move_outcomes::node;

    // For a level whose places are `places` and whose states `codec` packs; its tables take
    // their bytes from `budget`, a quarter of its limit at most.
    walk_costs(const search_places& places, const state_codec& codec, memory_budget& budget);

    // Forget every walk, for a new search.
    void clear();
    // Room for about `count` groups at once, after clear(), within the quarter of the budget.
    void reserve(std::size_t count);
    // What the walks made with `blocks` (ascending, the carried one left out) and `carrying`
    // tell of the figure at `at` after `cost` moves: none was made, or none brought it there
    // in `cost` moves or fewer, or one did.
    enum class verdict { unwalked, uncovered, covered };
    verdict covers(bool carrying, const std::vector<std::uint32_t>& blocks, node at,
                   std::uint32_t cost);
    // The group of `blocks` and `carrying`, for asking of many nodes; none when unwalked.
    static constexpr std::uint32_t none = key_table::none;
    std::uint32_t group(bool carrying, const std::vector<std::uint32_t>& blocks);
    // The fewest moves in which a walk of `group` (none allowed), whose blocks are `blocks`,
    // brought the figure to `at`; unknown when none did.
    static constexpr std::uint32_t unknown = 0xffffffffu;
    std::uint32_t fewest(std::uint32_t group, node at,
                         const std::vector<std::uint32_t>& blocks) const {
        return group == none ? unknown : known_moves(group, at, blocks);
    }
    // Note the whole walk that `walk` has just made with `blocks` and `carrying` from a state
    // reached in `cost` moves.
    void note(bool carrying, const std::vector<std::uint32_t>& blocks, std::uint32_t cost,
              const region_walk& walk);
    // Whether the figure can stand at `at` with `blocks`: over the ground or over a block, as it
    // does in every state but the first.
    bool standable(node at, const std::vector<std::uint32_t>& blocks) const {
        return slot(at, blocks) != no_slot;
    }
    // Whether every walk noted in `group` came to `at`, where the figure can stand, in `cost`
    // moves or more, or never did; false where the noted moves were rounded up and cannot tell.
    bool noted_no_sooner(std::uint32_t group, node at, const std::vector<std::uint32_t>& blocks,
                         std::uint32_t cost) const;
    // Whether every walk noted has its group: false once one was left out for memory.
    bool all_noted() const { return !left_out; }
    // Groups noted.
    std::size_t size() const { return groups.size(); }
    std::size_t bytes() const { return groups.bytes(); }
    // The bytes of its tables of places and its cache, which it holds from the start.
    std::size_t table_bytes() const {
        return (under.capacity() + on_ground.capacity() + cache_ids.capacity()) *
                   sizeof(std::uint32_t) +
               cache_keys.capacity() * sizeof(std::uint64_t);
    }

  private:
    static constexpr std::uint32_t no_slot = 0xffffffffu;
    // A group's own bytes: the moves of its first walk (2 bytes), then one byte for each node
    // where the figure can stand: the fewest moves known to it, less the first walk's; unknown
    // when `far`.
    static constexpr std::uint8_t far = 0xff;
    // The moves of the first walk noted in a group whose own bytes are `own`.
    static std::uint32_t first_walk(const std::uint8_t* own);
    // The fewest moves to `at` that group `id` knows, or unknown.
    std::uint32_t known_moves(std::uint32_t id, node at,
                              const std::vector<std::uint32_t>& blocks) const;
    // The byte of node `at` among a group's own, or no_slot where the figure cannot stand.
    std::uint32_t slot(node at, const std::vector<std::uint32_t>& blocks) const;
    // The id of the group packed in `key`, or none; the groups found last are kept in a small
    // cache, since the events of one walk lead to few groups, each from many nodes.
    std::uint32_t group_of_key();

    const state_codec& codec;
    memory_budget& budget;
    // For each place, the place under it, or places.count() where that is no place.
    std::vector<std::uint32_t> under;
    // For each place on the ground, its number among them; no_slot for the others.
    std::vector<std::uint32_t> on_ground;
    std::uint32_t ground_places;
    std::size_t slots;
    key_table groups;
    std::vector<std::uint64_t> key;
    static constexpr std::size_t cached = 256;
    std::vector<std::uint64_t> cache_keys;  // cached x the words of a group key
    std::vector<std::uint32_t> cache_ids;   // none where empty
    bool left_out = false;
};
