#include "search/way_back.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "search/search_places.h"
#include "search/state_codec.h"
#include "search/state_store.h"
#include "search/walk_costs.h"

way_back::way_back(const search_places& open, const state_codec& packing, state_store& states,
                   walk_costs& noted, walk_check walk)
    : places(open), codec(packing), store(states), walks(noted), check(std::move(walk)) {}

std::uint32_t way_back::from(std::uint32_t to, std::string& path) {
    store.load(to, key);
    const bool carried = codec.carrying(key.data());
    const std::uint32_t place = codec.place(key.data());
    std::vector<std::uint32_t> after;
    codec.blocks(key.data(), after);
    // Carried after the event: it lifted a block, and the grid held one more before it; else it
    // set one down. Nearest the figure first: events happen there, and the states of farther
    // blocks would start many walks that fail.
    std::vector<std::uint32_t> changed;
    if (carried) {
        for (std::uint32_t cell = 0; cell + 1 < places.count(); ++cell) {
            if (!std::binary_search(after.begin(), after.end(), cell)) {
                changed.push_back(cell);
            }
        }
    } else {
        changed = after;
    }
    const auto distance = [&](std::uint32_t cell) {
        return std::abs(places.x(cell) - places.x(place)) +
               std::abs(places.y(cell) - places.y(place));
    };
    std::stable_sort(changed.begin(), changed.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return distance(a) < distance(b); });
    // The groups that walks were noted in first, since the state looked for expanded one; those
    // without, only where walks were left out for memory.
    std::vector<std::uint32_t> before;
    for (const bool noted : {true, false}) {
        if (!noted && walks.all_noted()) {
            break;
        }
        for (std::uint32_t cell : changed) {
            before = after;
            const auto at = std::lower_bound(before.begin(), before.end(), cell);
            if (carried) {
                before.insert(at, cell);
            } else {
                before.erase(at);
            }
            const std::uint32_t found = from_group(before, !carried, noted, to, path);
            if (found != state_store::none) {
                return found;
            }
        }
    }
    return state_store::none;
}

std::uint32_t way_back::from_group(const std::vector<std::uint32_t>& before, bool carried,
                                   bool noted, std::uint32_t to, std::string& path) {
    if (noted && !carried && before == places.blocks()) {
        // The start's blocks: the start, where the figure may not stand yet, comes first.
        path = check(0, to);
        if (!path.empty()) {
            return 0;
        }
    }
    const std::uint32_t group = walks.group(carried, before);
    if ((group != walk_costs::none) != noted) {
        return state_store::none;
    }
    const bool all_noted = walks.all_noted();
    const std::uint32_t cost = store.cost(to);
    for (std::uint32_t at = 0; at < 2 * places.count(); ++at) {
        // Skipped where no state expanded with fewer moves can stand: where the figure cannot,
        // and where every walk noted came only later, as the state's own walk would have come
        // at its cost.
        if (!walks.standable(at, before) ||
            (all_noted && walks.noted_no_sooner(group, at, before, cost))) {
            continue;
        }
        if (!codec.pack(at / 2, (at & 1) != 0, carried, before, key)) {
            // Blocks that no state has.
            return state_store::none;
        }
        const std::uint32_t found = store.find(key);
        if (found == state_store::none || !store.closed(found) || store.cost(found) >= cost) {
            continue;
        }
        path = check(found, to);
        if (!path.empty()) {
            return found;
        }
    }
    return state_store::none;
}
