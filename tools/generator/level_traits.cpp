#include "generator/level_traits.h"

#include <algorithm>
#include <cmath>

#include "level/level2.h"

namespace {

bool inner(const level_plan& plan, int x, int y) {
    return x > 0 && y > 0 && x < plan.width() - 1 && y < plan.height() - 1;
}

// Wall pieces, cells joined side by side, that no chain of wall cells joins to the frame.
int count_hanging(const level_plan& plan) {
    std::vector<char> marked(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (!inner(plan, x, y)) {
                plan.mark_joined(x, y, true, marked);
            }
        }
    }
    int pieces = 0;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < plan.width() - 1; ++x) {
            pieces += plan.mark_joined(x, y, true, marked) ? 1 : 0;
        }
    }
    return pieces;
}

double count_changes(const level_plan& plan) {
    const auto wall = [&plan](int x, int y) { return plan.at(x, y) == wall_cell; };
    int changes = 0;
    int cells = 0;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < plan.width() - 1; ++x) {
            ++cells;
            changes += inner(plan, x + 1, y) && wall(x, y) != wall(x + 1, y) ? 1 : 0;
            changes += inner(plan, x, y + 1) && wall(x, y) != wall(x, y + 1) ? 1 : 0;
        }
    }
    return cells == 0 ? 0 : 100.0 * changes / cells;
}

std::string percent(double share) {
    return std::to_string(static_cast<int>(std::lround(100 * share))) + "%";
}

}  // namespace

level_traits level_traits::shape_of(const level_plan& plan) {
    level_traits t;
    t.width = plan.width();
    t.height = plan.height();
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            t.crates += plan.at(x, y) == block_cell ? 1 : 0;
        }
    }
    t.hanging_pieces = count_hanging(plan);
    t.wall_changes = count_changes(plan);
    t.door_on_ground = plan.inside(plan.door.x, plan.door.y + 1) &&
                       plan.at(plan.door.x, plan.door.y + 1) == wall_cell;
    return t;
}

level_traits level_traits::of(const level_plan& plan, std::size_t state_limit,
                              const std::atomic<bool>* stop) {
    return of_rated(plan, level_audit::rate(plan, state_limit, stop), state_limit, stop);
}

level_traits level_traits::of_rated(const level_plan& plan, const level_audit::rating& rated,
                                    std::size_t state_limit, const std::atomic<bool>* stop) {
    level_traits t = shape_of(plan);
    t.rating = rated;
    if (!rated.solved) {
        return t;
    }
    t.path = rated.path;
    t.never_lifted = rated.idle_blocks;
    int open = 0;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < plan.width() - 1; ++x) {
            open += plan.at(x, y) != wall_cell ? 1 : 0;
        }
    }
    t.path_share = open == 0 ? 0 : static_cast<double>(t.path.size()) / open;
    // A crate that the figure can never come near cannot matter.
    std::vector<char> near(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    plan.mark_joined(plan.start.x, plan.start.y, false, near);
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (plan.at(x, y) != block_cell) {
                continue;
            }
            if (!near[y * plan.width() + x]) {
                t.spare_crates.push_back({x, y});
                continue;
            }
            level_plan without = plan;
            without.set(x, y, empty_cell);
            // Most crates that the solution can do without show it at once, with no search.
            if (level_audit::wins(without, rated.solution)) {
                t.spare_crates.push_back({x, y});
                continue;
            }
            const level_audit::rating shorter = level_audit::rate(without, state_limit, stop);
            if (stop && *stop) {
                t.rating.solved = false;
                t.rating.gave_up = true;
                return t;
            }
            if (shorter.solved && shorter.moves() <= rated.moves()) {
                t.spare_crates.push_back({x, y});
            }
        }
    }
    return t;
}

std::vector<std::string> level_traits::lines() const {
    // The solution's traits, or "none" with the reason on the first of them.
    auto solved = [this, said = false](const std::string& value) mutable -> std::string {
        if (rating.solved) {
            return value;
        }
        const std::string why = rating.gave_up ? "too large to search (gave up after " +
                                                     std::to_string(rating.states) + " states)"
                                               : "cannot be won";
        return said ? "none" : (said = true, "none: " + why);
    };
    const auto count = [](const std::vector<cell>& cells) { return std::to_string(cells.size()); };
    return {
        "size " + std::to_string(width) + " x " + std::to_string(height),
        "crates " + std::to_string(crates),
        "fewest moves " + solved(std::to_string(rating.moves())),
        "lifts " + solved(std::to_string(rating.lifts)),
        "hanging wall pieces " + std::to_string(hanging_pieces),
        "wall/open changes per 100 cells " +
            std::to_string(static_cast<int>(std::lround(wall_changes))),
        std::string("door on ground ") + (door_on_ground ? "yes" : "no"),
        "crates never lifted " + solved(count(never_lifted)),
        "crates whose removal keeps it as short " + solved(count(spare_crates)),
        "open cells passed " + solved(percent(path_share)),
    };
}
