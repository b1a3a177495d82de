#pragma once
// Which stored state a search reached a state from, found again once it has won, since states
// keep no parent. The event before a state lifted a block or set one down and moved no other, so
// the state before it had the same blocks with one put back or taken away, and the figure
// anywhere it can stand; each of those that was expanded with fewer moves is checked by the
// search's own walk.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class search_places;
class state_codec;
class state_store;
class walk_costs;

class way_back {
  public:
    // The moves from expanded state `from` to the event that reaches state `to` in its fewest
    // moves; empty when its walk finds none.
    using walk_check = std::function<std::string(std::uint32_t from, std::uint32_t to)>;

    // For a search whose states are `store`, packed by `codec`, its walks noted in `walks`; the
    // start is the first state stored.
    way_back(const search_places& places, const state_codec& codec, state_store& store,
             walk_costs& walks, walk_check check);

    // An expanded state whose walk reaches state `to` in its fewest moves, with those moves in
    // `path`; state_store::none when there is none.
    std::uint32_t from(std::uint32_t to, std::string& path);

  private:
    // Of the states with `before` and `carried`, the first found that check() passes, as from();
    // none unless walks were noted with those blocks, or with `noted` false, unless none were.
    std::uint32_t from_group(const std::vector<std::uint32_t>& before, bool carried, bool noted,
                             std::uint32_t to, std::string& path);

    const search_places& places;
    const state_codec& codec;
    state_store& store;
    walk_costs& walks;
    walk_check check;
    std::vector<std::uint64_t> key;
};
