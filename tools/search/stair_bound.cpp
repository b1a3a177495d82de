#include "search/stair_bound.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "level/level2.h"
#include "search/search_places.h"
#include "search/stair_cells.h"

namespace {

constexpr std::uint32_t none = UINT32_MAX;

// The least of ones[u] + the sum of the `count` least rests[v], v != u, over the crates u; the
// crates' two costs interleaved in `costs` (`one` the offset of ones, the other of rests). The
// search's most common want is one crate for one stack and a few for the other, and this pass
// over the crates costs a fraction of the table of every split.
constexpr std::size_t one_and_rest_most = 8;
std::uint32_t one_and_rest(const std::vector<std::uint32_t>& costs, std::size_t one,
                           std::size_t count) {
    constexpr std::size_t most = one_and_rest_most;
    const std::size_t units = costs.size() / 2;
    // The count + 1 least rests, ascending, and their crates.
    std::uint32_t least[most + 1];
    std::size_t of[most + 1];
    std::size_t kept = 0;
    for (std::size_t u = 0; u < units; ++u) {
        const std::uint32_t rest = costs[2 * u + 1 - one];
        if (kept == count + 1 && rest >= least[kept - 1]) {
            continue;
        }
        std::size_t at = kept < count + 1 ? kept++ : kept - 1;
        for (; at > 0 && least[at - 1] > rest; --at) {
            least[at] = least[at - 1];
            of[at] = of[at - 1];
        }
        least[at] = rest;
        of[at] = u;
    }
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
        sum += least[k];
    }
    std::uint32_t fewest = UINT32_MAX;
    for (std::size_t u = 0; u < units; ++u) {
        // The crate taken for the one is left out of the rest, the next least in its place.
        std::uint32_t rest = sum;
        for (std::size_t k = 0; k < count; ++k) {
            if (of[k] == u) {
                rest = sum - least[k] + least[count];
                break;
            }
        }
        fewest = std::min(fewest, costs[2 * u + one] + rest);
    }
    return fewest;
}

}  // namespace

stair_bound::stair_bound(const level2& level, const search_places& open) : places(open) {
    const stair_cells cells(level);
    const int door_x = level.get_win_x();
    const int door_y = level.get_win_y();
    // With crates in the air as loaded, or a door that needs crates under it, nothing is known.
    if (!cells.resting_blocks() || !cells.open(door_x, door_y) ||
        cells.under(door_x, door_y) != 0 || open.blocks().empty()) {
        return;
    }
    std::map<std::pair<int, int>, std::uint32_t> stack_ids;
    std::vector<int> stack_ground;  // stack -> the row of the wall it stands on
    const auto stack_at = [&](int x, int y) {
        const auto [at, added] = stack_ids.emplace(std::make_pair(x, cells.ground_row(x, y)),
                                                   static_cast<std::uint32_t>(stack_x.size()));
        if (added) {
            stack_x.push_back(x);
            stack_ground.push_back(cells.ground_row(x, y));
        }
        return at->second;
    };
    stack_of.assign(open.count(), no_stack);
    // The last place, the start's own, is no open cell.
    for (std::uint32_t p = 0; p + 1 < open.count(); ++p) {
        if (cells.open(open.x(p), open.y(p))) {
            stack_of[p] = stack_at(open.x(p), open.y(p));
        }
    }
    const std::uint32_t crates = static_cast<std::uint32_t>(open.blocks().size());
    // The need of a step from (bx, by) to (ax, ay).
    const auto step_need = [&](int bx, int by, int ax, int ay) {
        need made;
        const std::uint32_t from = static_cast<std::uint32_t>(cells.from(bx, by));
        const std::uint32_t to = static_cast<std::uint32_t>(cells.under(ax, ay));
        std::pair<std::uint32_t, std::uint32_t> wanted[2] = {{stack_at(bx, by), from},
                                                             {stack_at(ax, ay), to}};
        if (wanted[0].first == wanted[1].first) {
            wanted[0].second = std::max(from, to);
            wanted[1].second = 0;
        }
        if (wanted[0].second == 0 || (wanted[1].second != 0 && wanted[1].first < wanted[0].first)) {
            std::swap(wanted[0], wanted[1]);
        }
        if (wanted[0].second != 0) {
            made.first = wanted[0].first;
            made.first_count = wanted[0].second;
        }
        if (wanted[1].second != 0) {
            made.second = wanted[1].first;
            made.second_count = wanted[1].second;
        }
        return made;
    };

    // The cells from which the door is reached by steps that need no crate.
    std::vector<bool> reaches(cells.index(0, cells.height()), false);
    std::vector<std::pair<int, int>> region{{door_x, door_y}};
    reaches[cells.index(door_x, door_y)] = true;
    for (std::size_t at = 0; at < region.size(); ++at) {
        const int ax = region[at].first;
        const int ay = region[at].second;
        cells.each_before(ax, ay, [&](int bx, int by) {
            if (!reaches[cells.index(bx, by)] && cells.from(bx, by) == 0 &&
                cells.under(ax, ay) == 0) {
                reaches[cells.index(bx, by)] = true;
                region.emplace_back(bx, by);
            }
        });
    }
    // The last steps, into that region; and the steps before them, from outside it.
    std::vector<std::uint32_t> last_of(reaches.size(), none);
    std::vector<std::pair<int, int>> entries;
    for (const auto& reached : region) {
        const int rx = reached.first;
        const int ry = reached.second;
        cells.each_before(rx, ry, [&](int ax, int ay) {
            const std::size_t a = cells.index(ax, ay);
            if (reaches[a]) {
                return;
            }
            const need made = step_need(ax, ay, rx, ry);
            if (last_of[a] == none) {
                last_of[a] = static_cast<std::uint32_t>(last_needs.size());
                last_needs.push_back(made);
                entries.emplace_back(ax, ay);
            } else if (made.second == no_stack) {
                last_needs[last_of[a]] = made;
            }
        });
    }
    // The needs kept, by their stacks: none that asks as much as another.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<need>> kept;
    const auto no_less = [](const need& known, const need& made) {
        return known.first_count <= made.first_count && known.second_count <= made.second_count;
    };
    for (const auto& entry : entries) {
        const int ax = entry.first;
        const int ay = entry.second;
        cells.each_before(ax, ay, [&](int bx, int by) {
            if (reaches[cells.index(bx, by)]) {
                return;
            }
            const need made = step_need(bx, by, ax, ay);
            if (made.first == no_stack || made.first_count + made.second_count > crates) {
                return;
            }
            std::vector<need>& same = kept[{made.first, made.second}];
            for (const need& known : same) {
                if (no_less(known, made)) {
                    return;
                }
            }
            same.erase(std::remove_if(same.begin(), same.end(),
                                      [&](const need& known) { return no_less(made, known); }),
                       same.end());
            same.push_back(made);
        });
    }
    // A need of two stacks that asks no less of one of them than a need of that one alone.
    const auto covered = [&](const need& made) {
        for (const std::uint32_t stack : {made.first, made.second}) {
            const auto alone = kept.find({stack, no_stack});
            if (alone == kept.end()) {
                continue;
            }
            const std::uint32_t count = stack == made.first ? made.first_count : made.second_count;
            for (const need& known : alone->second) {
                if (known.first_count <= count) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const auto& [stacks, same] : kept) {
        for (const need& made : same) {
            if (stacks.second == no_stack || !covered(made)) {
                needs.push_back(made);
            }
        }
    }
    if (needs.empty()) {
        return;
    }
    // A need that asks crates of a stack standing in the door's region (on the ledge, say) while
    // all such stacks are empty needs first a crate set down into one of them from outside the
    // region, where the figure waits until it first comes in: from a cell beside the stack, on
    // crates of a stack outside the region, since those in it are empty.
    std::vector<bool> in_region(stack_x.size(), false);
    for (std::uint32_t stack = 0; stack < stack_x.size(); ++stack) {
        const int first_row = stack_ground[stack] - 1;
        if (first_row >= 0 && reaches[cells.index(stack_x[stack], first_row)]) {
            in_region[stack] = true;
            region_stacks.push_back(stack);
        }
    }
    const auto asks_region = [&](need& made) {
        made.in_region = (made.first != no_stack && in_region[made.first]) ||
                         (made.second != no_stack && in_region[made.second]);
    };
    std::for_each(needs.begin(), needs.end(), asks_region);
    // Those outside the region first: they often leave nothing for the others to lower.
    std::stable_partition(needs.begin(), needs.end(),
                          [](const need& made) { return !made.in_region; });
    std::for_each(last_needs.begin(), last_needs.end(), asks_region);
    for (const std::uint32_t stack : region_stacks) {
        const int x = stack_x[stack];
        const int landing = stack_ground[stack] - 1;
        const auto from_outside = [&](int fx, int fy) {
            if (!cells.open(fx, fy) || !cells.open(fx, fy - 1) || reaches[cells.index(fx, fy)] ||
                cells.under(fx, fy) >= cells.blocks()) {
                return;
            }
            need made;
            made.first = stack;
            made.first_count = 1;
            const std::uint32_t under = static_cast<std::uint32_t>(cells.under(fx, fy));
            if (under > 0) {
                const std::uint32_t support = stack_at(fx, fy);
                if (support >= in_region.size() || in_region[support]) {
                    return;
                }
                made.second = support;
                made.second_count = under;
            }
            for (const need& known : into_region) {
                if (known.first == made.first && known.second == made.second &&
                    known.second_count <= made.second_count) {
                    return;
                }
            }
            into_region.push_back(made);
        };
        for (const int side : {x - 1, x + 1}) {
            // Onto the ground beside the figure's feet, or falling down the open column.
            from_outside(side, landing + 1);
            for (int y = landing; y >= 0 && cells.open(x, y); --y) {
                from_outside(side, y);
            }
        }
    }
    near_door.assign(open.count(), false);
    last_step.assign(open.count(), none);
    for (std::uint32_t p = 0; p + 1 < open.count(); ++p) {
        if (cells.open(open.x(p), open.y(p))) {
            const std::size_t cell = cells.index(open.x(p), open.y(p));
            near_door[p] = reaches[cell];
            last_step[p] = last_of[cell];
        }
    }
    // A carried crate is knocked off by a step from an open cell under an open one into an open
    // cell under a wall; crates that rest never hang over an open cell.
    for (int y = 1; y < cells.height() && !knocks_off; ++y) {
        for (int x = 0; x < cells.width() && !knocks_off; ++x) {
            if (!cells.open(x, y) || !cells.open(x, y - 1)) {
                continue;
            }
            for (const int side : {x - 1, x + 1}) {
                if (cells.open(side, y) && !cells.open(side, y - 1)) {
                    knocks_off = true;
                }
            }
        }
    }
    door_column = door_x;
    counts.assign(stack_x.size(), 0);
    usable = true;
}

std::size_t stair_bound::bytes() const {
    return (needs.capacity() + last_needs.capacity()) * sizeof(need) +
           (last_step.capacity() + stack_of.capacity() + counts.capacity()) *
               sizeof(std::uint32_t) +
           near_door.capacity() / 8 + stack_x.capacity() * sizeof(int);
}

std::uint32_t stair_bound::short_of(std::uint32_t stack, std::uint32_t count) const {
    return stack == no_stack || counts[stack] >= count ? 0u : count - counts[stack];
}

std::uint32_t stair_bound::spare(std::uint32_t stack, std::uint32_t count) const {
    return stack == no_stack || counts[stack] <= count ? 0u : counts[stack] - count;
}

std::uint32_t stair_bound::moves_for(const need& wanted, const std::vector<std::uint32_t>& blocks,
                                     int carried_x) const {
    const std::uint32_t first_short = short_of(wanted.first, wanted.first_count);
    const std::uint32_t second_short = short_of(wanted.second, wanted.second_count);
    if (first_short + second_short == 0) {
        return 0;
    }
    const int first_x = wanted.first == no_stack ? 0 : stack_x[wanted.first];
    const int second_x = wanted.second == no_stack ? first_x : stack_x[wanted.second];
    // A crate lying elsewhere takes a lift and a set-down, and a move for each column; the
    // carried one a set-down at least.
    const auto lying = [](int from, int to) {
        return static_cast<std::uint32_t>(std::max(2, std::abs(from - to)));
    };
    const auto carried = [](int from, int to) {
        return static_cast<std::uint32_t>(std::max(1, std::abs(from - to)));
    };
    constexpr std::uint32_t far = never;
    // Each crate that can help, with its moves to the first stack and to the second.
    scratch.clear();
    for (std::uint32_t block : blocks) {
        const std::uint32_t s = stack_of[block];
        if (s == wanted.first || s == wanted.second) {
            continue;
        }
        scratch.push_back(lying(stack_x[s], first_x));
        scratch.push_back(lying(stack_x[s], second_x));
    }
    // The crates a stack holds over its need may go to the other.
    for (std::uint32_t k = spare(wanted.first, wanted.first_count); k > 0; --k) {
        scratch.push_back(far);
        scratch.push_back(lying(first_x, second_x));
    }
    for (std::uint32_t k = spare(wanted.second, wanted.second_count); k > 0; --k) {
        scratch.push_back(lying(first_x, second_x));
        scratch.push_back(far);
    }
    if (carried_x >= 0) {
        scratch.push_back(carried(carried_x, first_x));
        scratch.push_back(carried(carried_x, second_x));
    }
    const std::size_t units = scratch.size() / 2;
    if (units < first_short + second_short) {
        return never;
    }
    if (first_short == 1 && second_short <= one_and_rest_most) {
        return one_and_rest(scratch, 0, second_short);
    }
    if (second_short == 1 && first_short <= one_and_rest_most) {
        return one_and_rest(scratch, 1, first_short);
    }
    // The fewest moves to fill j of the first stack's want and k of the second's, crate by crate.
    const std::size_t columns = second_short + 1;
    const std::size_t cells = (first_short + 1) * columns;
    std::vector<std::uint32_t>& best = filled;
    best.assign(cells, far);
    best[0] = 0;
    for (std::size_t u = 0; u < units; ++u) {
        const std::uint32_t to_first = scratch[2 * u];
        const std::uint32_t to_second = scratch[2 * u + 1];
        for (std::size_t j = first_short + 1; j-- > 0;) {
            for (std::size_t k = second_short + 1; k-- > 0;) {
                std::uint32_t& here = best[j * columns + k];
                if (j > 0 && best[(j - 1) * columns + k] < far) {
                    here = std::min(here, best[(j - 1) * columns + k] + to_first);
                }
                if (k > 0 && best[j * columns + k - 1] < far) {
                    here = std::min(here, best[j * columns + k - 1] + to_second);
                }
            }
        }
    }
    return best[cells - 1];
}

std::uint32_t stair_bound::walk_for(const need& wanted, const std::vector<std::uint32_t>& blocks,
                                    int figure_x, bool carrying, std::uint32_t walk) const {
    const std::uint32_t lacking =
        short_of(wanted.first, wanted.first_count) + short_of(wanted.second, wanted.second_count);
    const std::uint32_t lift_and_set = knocks_off ? 1 : 2;
    const std::uint32_t set_carried = knocks_off ? 0 : 1;
    const std::uint32_t lifts = lacking - (carrying && lacking > 0 ? 1 : 0);
    const std::uint32_t handling =
        lifts * lift_and_set + (carrying && lacking > 0 ? set_carried : 0);
    const int low = std::min(figure_x, door_column);
    const int high = std::max(figure_x, door_column);
    std::uint32_t walked = static_cast<std::uint32_t>(high - low);
    if (lifts > 0) {
        // Each crate that may fill the need, by the columns the walk turns back for to come
        // beside it: none for one between the figure and the door.
        std::uint32_t on_the_way = 0;
        behind.clear();
        beyond.clear();
        const auto lies_at = [&](int x) {
            if (x + 1 < low) {
                behind.push_back(low - x - 1);
            } else if (x - 1 > high) {
                beyond.push_back(x - 1 - high);
            } else {
                ++on_the_way;
            }
        };
        for (std::uint32_t block : blocks) {
            const std::uint32_t s = stack_of[block];
            if (s != wanted.first && s != wanted.second) {
                lies_at(places.x(block));
            }
        }
        // The crates a stack holds over its need may go to the other.
        for (const auto& [stack, count] : {std::make_pair(wanted.first, wanted.first_count),
                                           std::make_pair(wanted.second, wanted.second_count)}) {
            for (std::uint32_t k = spare(stack, count); k > 0; --k) {
                lies_at(stack_x[stack]);
            }
        }
        if (on_the_way < lifts) {
            const std::size_t more = lifts - on_the_way;
            if (behind.size() + beyond.size() < more) {
                return never;
            }
            std::sort(behind.begin(), behind.end());
            std::sort(beyond.begin(), beyond.end());
            // Some of them behind, the rest beyond: the walk turns back to the furthest of each.
            std::uint32_t least = never;
            for (std::size_t back = 0; back <= more && back <= behind.size(); ++back) {
                const std::size_t ahead = more - back;
                if (ahead > beyond.size()) {
                    continue;
                }
                const int turned =
                    (back > 0 ? behind[back - 1] : 0) + (ahead > 0 ? beyond[ahead - 1] : 0);
                least = std::min(least, static_cast<std::uint32_t>(2 * turned));
            }
            walked += least;
        }
    }
    return std::max(walked, walk) + handling;
}

std::uint32_t stair_bound::operator()(std::uint32_t place, bool carrying,
                                      const std::vector<std::uint32_t>& blocks,
                                      std::uint32_t known) const {
    // From a start in a wall or off the grid the first move may land anywhere.
    if (!usable || near_door[place] || place + 1 == places.count()) {
        return 0;
    }
    for (std::uint32_t block : blocks) {
        ++counts[stack_of[block]];
    }
    const int carried_x = carrying ? places.x(place) : -1;
    // Before the first lift the figure walks to a crate, a column a move.
    std::uint32_t to_crate = 0;
    if (!carrying) {
        int walk = never;
        for (std::uint32_t block : blocks) {
            walk = std::min(walk, std::abs(places.x(block) - places.x(place)) - 1);
        }
        to_crate = static_cast<std::uint32_t>(std::max(0, walk));
    }
    // A need's crates are brought after a walk to the first of them.
    // Each sum only once the other leaves it below the least found, `below`.
    const auto alone = [&](const need& wanted, std::uint32_t below) {
        const std::uint32_t brought = moves_for(wanted, blocks, carried_x);
        if (brought == never) {
            return never;
        }
        const std::uint32_t carried = brought == 0 ? 0 : brought + to_crate;
        if (carried >= below) {
            return carried;
        }
        return std::max(carried, walk_for(wanted, blocks, places.x(place), carrying, known));
    };
    bool region_empty = true;
    for (const std::uint32_t stack : region_stacks) {
        region_empty = region_empty && counts[stack] == 0;
    }
    // The fewest for the first crate into the region, once worked out.
    std::uint32_t first_in = never;
    bool first_in_known = false;
    const auto moves_with = [&](const need& wanted, std::uint32_t below) {
        const bool first_in_first = wanted.in_region && region_empty;
        if (first_in_first) {
            if (!first_in_known) {
                first_in_known = true;
                for (const need& into : into_region) {
                    first_in = std::min(first_in, alone(into, first_in));
                }
            }
            if (first_in >= below) {
                return first_in;
            }
        }
        const std::uint32_t fewest_for = alone(wanted, below);
        return first_in_first && fewest_for != never ? std::max(fewest_for, first_in) : fewest_for;
    };
    std::uint32_t fewest =
        last_step[place] == none ? never : moves_with(last_needs[last_step[place]], never);
    // Once the fewest is down to what is known, the rest cannot raise the bound.
    for (std::size_t n = 0; n < needs.size() && fewest > known; ++n) {
        fewest = std::min(fewest, moves_with(needs[n], fewest));
    }
    for (std::uint32_t block : blocks) {
        counts[stack_of[block]] = 0;
    }
    return fewest == never ? 0 : fewest;
}
