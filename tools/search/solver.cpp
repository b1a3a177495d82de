#include "search/solver.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "level/level2.h"
#include "search/door_bound.h"
#include "search/memory_budget.h"
#include "search/move_outcomes.h"
#include "search/open_queue.h"
#include "search/region_walk.h"
#include "search/search_places.h"
#include "search/stair_bound.h"
#include "search/state_codec.h"
#include "search/state_store.h"
#include "search/walk_costs.h"
#include "search/way_back.h"

namespace {

constexpr std::uint32_t no_cost = std::numeric_limits<std::uint32_t>::max();

// Marks a queued state as expanded already, to be walked again for the states it left above
// its ceiling.
constexpr std::uint32_t look_again = std::uint32_t{1} << 31;
// How far above its own priority an expansion stores the states it finds, once the search has
// stored enough states (solver::defer_from). Those further up are found again by a second walk
// once the search comes to their priority, if it does: in open rooms most never are, and storing
// them took most of the memory and of the hash table's time (on the 40 x 20 room with 7 crates
// and a ledge, 5.1 million states stored instead of 28.8 million, in half the time).
constexpr std::uint32_t window = 2;

// For the walks that must reach every node: the walk ahead, and those that find the moves again.
constexpr auto nothing_passed = [](move_outcomes::node, std::uint32_t) { return false; };

}  // namespace

struct solver::search {
    using node = move_outcomes::node;
    using step = move_outcomes::step;

    explicit search(level2& played);

    level2& level;
    search_places places;
    memory_budget budget{solver::default_memory_limit};
    move_outcomes moves{level, places, budget};
    region_walk walker{moves, places.count()};
    region_walk ahead{moves, places.count()};
    state_codec codec{places};
    state_store store{codec.bytes(), codec.words(), budget};
    walk_costs known_walks{places, codec, budget};
    open_queue queue{budget};
    door_bound bound{level, places};
    stair_bound stairs{level, places};
    way_back back{places, codec, store, known_walks,
                  [this](std::uint32_t from, std::uint32_t to) { return moves_between(from, to); }};
    std::size_t state_limit = solver::no_state_limit;
    std::size_t expected = 0;
    std::size_t deferring_from = solver::default_deferring_from;
    bool refused = false;  // a state was not stored for a limit: no proof of "unsolvable"
    std::string solution;
    // The expansion's ceiling: states found above it are left for a later look, at the least
    // priority among them (`deferred`), rather than stored now.
    std::uint32_t ceiling = no_cost;
    std::uint32_t deferred = no_cost;
    const std::atomic<bool>* stop_asked = nullptr;
    std::atomic<std::size_t>* progress = nullptr;

    // --- one expansion ---------------------------------------------------------------------
    std::vector<std::uint64_t> unpacked;  // the expanded state
    bool carrying = false;                // ... whether the figure carries in it
    node start = 0;                       // ... where it stands
    std::vector<std::uint32_t> blocks;    // ... and its blocks, the carried one left out
    // A state reached by an event: the figure, whether it carries and the blocks but the
    // carried one; packed into `scratch`.
    node found_at = 0;
    bool found_carrying = false;
    std::vector<std::uint32_t> found;
    std::vector<std::uint64_t> scratch;

    // Make the state loaded into `unpacked` the expanded one, its blocks in the grid.
    void unpack();
    // The moves left at least from the figure at `place`, carrying or not, with `lying`.
    std::uint32_t rest_of(std::uint32_t place, bool carried,
                          const std::vector<std::uint32_t>& lying) const {
        const std::uint32_t door = bound(place);
        return std::max(door, stairs(place, carried, lying, door));
    }
    // The state after the event `made` from the expanded state into `found`, `found_at` and
    // `found_carrying`; false when it is no state the search can store. An event it keeps lifts
    // a block or ends a carrying, and moves no other: the way back rests on that.
    bool apply(const step& made);
    // Pack the found state into `scratch`; false when its blocks do not stand as the rules leave
    // them.
    bool pack_found();
    // The walk from the expanded state `id`: every node the figure walks to without touching
    // a block, and every move from those nodes that lifts, sets down or knocks off a block
    // (`on_event`, with the step) or wins (`on_win`). Either returns true to end the walk; they
    // make no moves of their own. `passed` as for region_walk.
    template <typename event_fn, typename win_fn, typename passed_fn>
    void walk(std::uint32_t id, event_fn on_event, win_fn on_win, passed_fn passed);
    // The events of an expansion's walk, followed once the walk is done.
    struct event {
        std::uint32_t walked;
        step made;
    };
    std::vector<event> events;
    // Look the found state up, store it if new or reached with fewer moves.
    void reach(std::uint32_t cost, std::uint32_t best);
    // Walk from the found state, new and the first of its group, reached in `cost` moves, and
    // note the walk: the states of its group reached later at no fewer moves along it need
    // not be stored, since this one will be expanded (or found covered) with as few. Leaves
    // the found state's blocks in the grid: nothing reads the grid before the next walk or
    // expansion puts its own.
    void walk_ahead(std::uint32_t cost);
    // The moves from state `from`, expanded, to the event that reaches state `to` in its fewest
    // moves; empty when its walk finds none.
    std::string moves_between(std::uint32_t from, std::uint32_t to);
    std::string winning_moves(std::uint32_t from, std::uint32_t cost);

    solver::outcome run(std::size_t limit);
    // Count the tables that the search holds from the start against the budget; false when
    // they pass it.
    bool take_tables();
};

solver::search::search(level2& played) : level(played), places(played) {}

bool solver::search::take_tables() {
    return budget.take(places.bytes() + walker.bytes() + ahead.bytes() + codec.table_bytes() +
                       known_walks.table_bytes() + bound.bytes() + stairs.bytes());
}

void solver::search::unpack() {
    const std::uint64_t* packed = unpacked.data();
    carrying = codec.carrying(packed);
    start = codec.place(packed) * 2 + (codec.facing(packed) ? 1 : 0);
    codec.blocks(packed, blocks);
    moves.put_blocks(blocks);
}

bool solver::search::apply(const step& made) {
    found_at = made.to;
    found_carrying = made.carrying;
    // The carried block is over the figure's head; the state leaves it out.
    const std::uint32_t place = made.to / 2;
    const std::uint32_t head = found_carrying ? places.open_at(places.x(place), places.y(place) - 1)
                                              : static_cast<std::uint32_t>(places.count());
    // The cells the event changed, in order, merged into the blocks as they were.
    std::uint32_t cells[step::most_changes];
    bool filled[step::most_changes];
    const int changed = made.changed;
    for (int k = 0; k < changed; ++k) {
        int at = k;
        for (; at > 0 && cells[at - 1] > made.places[k]; --at) {
            cells[at] = cells[at - 1];
            filled[at] = filled[at - 1];
        }
        cells[at] = made.places[k];
        filled[at] = made.blocks_after[k];
    }
    found.clear();
    int next = 0;
    bool head_filled = false;
    const auto put_changed = [&] {
        if (cells[next] == head) {
            head_filled = filled[next];
        } else if (filled[next]) {
            found.push_back(cells[next]);
        }
        ++next;
    };
    for (std::uint32_t block : blocks) {
        while (next < changed && cells[next] < block) {
            put_changed();
        }
        if (next < changed && cells[next] == block) {
            put_changed();
        } else {
            found.push_back(block);
        }
    }
    while (next < changed) {
        put_changed();
    }
    // The block count never changes under the rules, a block a figure carries was put over its
    // head, and an event lifts or sets down; a state that breaks any is not one the search can
    // compare or find the way back to, so it is not followed.
    return (!found_carrying || head_filled) && found_carrying != carrying &&
           found.size() + (found_carrying ? 1 : 0) == places.blocks().size();
}

bool solver::search::pack_found() {
    return codec.pack(found_at / 2, (found_at & 1) != 0, found_carrying, found, scratch);
}

template <typename event_fn, typename win_fn, typename passed_fn>
void solver::search::walk(std::uint32_t id, event_fn on_event, win_fn on_win, passed_fn passed) {
    walker.run(
        start, carrying, id == 0,
        [&](node from, std::uint32_t walked, move next, const step& made) {
            return made.won ? on_win(from, walked, next) : on_event(from, walked, next, made);
        },
        passed);
}

void solver::search::reach(std::uint32_t cost, std::uint32_t best) {
    const std::uint32_t door = bound(found_at / 2);
    if (door == door_bound::never || cost + door >= best) {
        // No way leads from here to the door, or none to fewer moves than the win found.
        return;
    }
    if (cost > state_store::most_cost) {
        refused = true;
        return;
    }
    const walk_costs::verdict seen = known_walks.covers(found_carrying, found, found_at, cost);
    if (seen == walk_costs::verdict::covered) {
        // A walk made already reached the figure's node with these blocks as cheaply.
        return;
    }
    const std::uint32_t rest = rest_of(found_at / 2, found_carrying, found);
    if (cost + rest >= best) {
        return;
    }
    if (cost + rest > ceiling) {
        deferred = std::min(deferred, cost + rest);
        return;
    }
    if (!pack_found()) {
        // Blocks that the rules never leave; were they met, the search would give up rather
        // than drop a state unseen.
        refused = true;
        return;
    }
    std::uint32_t id = store.find(scratch);
    if (id != state_store::none) {
        // Known: closed states already have their fewest moves (the bound never drops by more
        // than a move's cost), open ones may have been reached the long way.
        if (!store.closed(id) && cost < store.cost(id)) {
            store.improve(id, cost);
            if (!queue.push(id, cost + rest)) {
                refused = true;
            }
        }
        return;
    }
    if (store.size() >= state_limit) {
        refused = true;
        return;
    }
    id = store.add(scratch, cost);
    if (id == state_store::none || (id & look_again) != 0 || !queue.push(id, cost + rest)) {
        refused = true;
        return;
    }
    // Not the start, which is expanded at once.
    if (seen == walk_costs::verdict::unwalked && cost > 0) {
        walk_ahead(cost);
    }
}

void solver::search::walk_ahead(std::uint32_t cost) {
    moves.put_blocks(found);
    ahead.run(
        found_at, found_carrying, false,
        [](node, std::uint32_t, move, const step&) { return false; }, nothing_passed);
    known_walks.note(found_carrying, found, cost, ahead);
}

std::string solver::search::moves_between(std::uint32_t from, std::uint32_t to) {
    const std::uint32_t walked = store.cost(to) - store.cost(from) - 1;
    std::vector<std::uint64_t> wanted;
    store.load(to, wanted);
    std::string path;
    store.load(from, unpacked);
    unpack();
    walk(
        from,
        [&](node at, std::uint32_t d, move next, const step& made) {
            if (d != walked || !apply(made)) {
                return false;
            }
            if (!pack_found() || scratch != wanted) {
                return false;
            }
            path = walker.path_to(at) + move_letter(next);
            return true;
        },
        [](node, std::uint32_t, move) { return false; }, nothing_passed);
    return path;
}

std::string solver::search::winning_moves(std::uint32_t from, std::uint32_t cost) {
    const std::uint32_t walked = cost - store.cost(from) - 1;
    std::string path;
    store.load(from, unpacked);
    unpack();
    walk(
        from, [](node, std::uint32_t, move, const step&) { return false; },
        [&](node at, std::uint32_t d, move next) {
            if (d != walked) {
                return false;
            }
            path = walker.path_to(at) + move_letter(next);
            return true;
        },
        nothing_passed);
    return path;
}

solver::outcome solver::search::run(std::size_t limit) {
    state_limit = limit;
    queue.clear();
    store.clear();
    store.reserve(std::min(expected, state_limit));
    known_walks.clear();
    // A group is a set of blocks and a carrying: a sixth to two fifths of the states begin one.
    known_walks.reserve(std::min(expected, state_limit) / 3);
    moves.reset();
    budget.new_peak();
    refused = false;
    solution.clear();
    moves.put_blocks(places.blocks());

    const bool on_door = moves.start();
    // A figure two cells or more outside the grid has walls all round it and never moves: the
    // rules have told whether it starts on the door, and no move is made from there. Its place
    // is bounded all the same, so that its column and row leave room for sums.
    const bool stranded = level.getstart_x() < -1 || level.getstart_x() > places.width() ||
                          level.getstart_y() < -1 || level.getstart_y() > places.height();
    const int start_x = std::clamp(level.getstart_x(), -2, places.width() + 1);
    const int start_y = std::clamp(level.getstart_y(), -2, places.height() + 1);
    places.set_start(start_x, start_y);
    const std::uint32_t start_place = places.figure_at(start_x, start_y);
    found = places.blocks();
    found_carrying = false;
    found_at = (start_place < places.count() ? start_place
                                             : static_cast<std::uint32_t>(places.count() - 1)) *
                   2 +
               1;
    ceiling = no_cost;
    reach(0, no_cost);
    if (on_door) {
        return solver::outcome::solved;
    }
    if (stranded) {
        return refused ? solver::outcome::gave_up : solver::outcome::unsolvable;
    }

    std::uint32_t best = no_cost;  // the fewest moves of a win found so far
    std::uint32_t best_from = state_store::none;
    std::size_t expanded = 0;
    bool stopped = false;
    std::uint32_t id = 0;
    std::uint32_t priority = 0;
    while (!stopped && queue.pop(best, id, priority)) {
        const bool again = (id & look_again) != 0;
        id &= ~look_again;
        if (store.closed(id) && !again) {
            continue;
        }
        const std::uint32_t cost = store.cost(id);
        // A state reached again with fewer moves was pushed again lower, and so was closed
        // before its first entry comes up: every open state popped is at its own priority, and
        // one looked at again is walked anew for the states its ceiling left out.
        store.load(id, unpacked);
        store.close(id);
        ceiling = store.size() < deferring_from ? no_cost : priority + window;
        deferred = no_cost;
        if ((++expanded & 63) == 0 && progress) {
            progress->store(store.size(), std::memory_order_relaxed);
        }
        if (stop_asked && stop_asked->load(std::memory_order_relaxed)) {
            stopped = true;
            break;
        }
        unpack();
        const std::uint32_t group = known_walks.group(carrying, blocks);
        const std::uint32_t known = known_walks.fewest(group, start, blocks);
        if (known < cost) {
            // Everything this state can walk to, a walk made before reached sooner. (Sooner, not
            // as soon: the walk noted may be this state's own, made when it was stored.)
            continue;
        }
        events.clear();
        walk(
            id,
            [&](node, std::uint32_t d, move, const step& made) {
                events.push_back({d, made});
                return false;
            },
            [&](node, std::uint32_t d, move) {
                if (cost + d + 1 < best) {
                    best = cost + d + 1;
                    best_from = id;
                }
                return false;
            },
            // Where a walk made before came sooner, the state it was made from follows this
            // walk's events from there sooner, or has done so.
            [&](node at, std::uint32_t d) {
                return known_walks.fewest(group, at, blocks) < cost + d;
            });
        if (known > cost) {
            // Otherwise a walk noted reached this state's node as soon, and so all of its walk.
            known_walks.note(carrying, blocks, cost, walker);
        }
        for (const event& next : events) {
            const std::uint32_t moved = cost + next.walked + 1;
            if (moved + bound(next.made.to / 2) < best && apply(next.made)) {
                reach(moved, best);
            }
        }
        if (deferred < best && !queue.push(id | look_again, deferred)) {
            refused = true;
        }
        if (refused) {
            stopped = true;
        }
    }

    solver::outcome result = solver::outcome::unsolvable;
    if (stopped || refused) {
        result = solver::outcome::gave_up;
    } else if (best != no_cost) {
        // The moves back to the start, a state at a time; the start is the first state stored.
        std::vector<std::string> parts{winning_moves(best_from, best)};
        std::uint32_t at = best_from;
        while (at != 0 && at != state_store::none) {
            parts.emplace_back();
            at = back.from(at, parts.back());
        }
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            solution += *part;
        }
        // None only if the reasoning of way_back failed: then no answer rather than a wrong one.
        result = at == 0 ? solver::outcome::solved : solver::outcome::gave_up;
    }
    moves.put_blocks(places.blocks());
    if (progress) {
        progress->store(store.size(), std::memory_order_relaxed);
    }
    return result;
}

std::string solver::megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

std::size_t solver::cell_table_bytes(std::size_t cells) {
    // An open level's tables take some 110 bytes a cell, the two walks' tables of nodes most of
    // them; the rest is room for the tables made and dropped on the way (the cells the start
    // reaches, the stairs to the door).
    constexpr std::size_t per_cell = 160;
    return cells > SIZE_MAX / per_cell ? SIZE_MAX : cells * per_cell;
}

solver::solver(level2& level) : searched(level) {}

solver::~solver() = default;

void solver::watch(const std::atomic<bool>* stop, std::atomic<std::size_t>* reached) {
    stop_asked = stop;
    progress = reached;
    if (impl) {
        impl->stop_asked = stop;
        impl->progress = reached;
    }
}

void solver::follow(const move_rule* rule) {
    followed = rule;
    if (impl) {
        impl->moves.follow(rule);
    }
}

void solver::limit_memory(std::size_t bytes) {
    memory_limit = bytes;
    if (impl) {
        impl->budget.set_limit(bytes);
    }
}

void solver::expect(std::size_t states) {
    expected_states = states;
    if (impl) {
        impl->expected = states;
    }
}

void solver::defer_from(std::size_t states) {
    deferring_from = states;
    if (impl) {
        impl->deferring_from = states;
    }
}

solver::outcome solver::run(std::size_t state_limit) {
    if (!impl) {
        const std::size_t cells = static_cast<std::size_t>(std::max(searched.get_width(), 0)) *
                                  static_cast<std::size_t>(std::max(searched.get_height(), 0));
        if (cell_table_bytes(cells) > memory_limit) {
            // Too large to search: the tables of cells alone would pass the limit.
            return solver::outcome::gave_up;
        }
        impl = std::make_unique<search>(searched);
        impl->budget.set_limit(memory_limit);
        impl->expected = expected_states;
        impl->deferring_from = deferring_from;
        impl->stop_asked = stop_asked;
        impl->progress = progress;
        impl->moves.follow(followed);
        if (!impl->take_tables()) {
            impl.reset();
            return solver::outcome::gave_up;
        }
    }
    return impl->run(state_limit);
}

const std::string& solver::moves() const {
    static const std::string none;
    return impl ? impl->solution : none;
}

std::size_t solver::states() const {
    return impl ? impl->store.size() : 0;
}

std::size_t solver::memory_used() const {
    return impl ? impl->budget.peak() : 0;
}

std::size_t solver::state_bytes() const {
    return impl ? impl->store.bytes() : 0;
}
