/*
 * Measures a level in stages, each dearer than the last: the walls by counting, the crates by
 * taking each away and replaying or searching, the terrain by flipping pieces the solution stays
 * clear of and solving again. The full measure builds on the one made from a rating, which builds
 * on the walls alone, all filling one set of traits. An unsolved level or a stop ends the work
 * early with the rating marked unsolved, and the printed lines then give "none" for what hangs on
 * a solution.
 */
#include "generator/level_traits.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "level/level2.h"
#include "level_format/seen_cell.h"
#include "search/level_concepts.h"

namespace {

bool inner(const level_plan& plan, int x, int y) {
    return x > 0 && y > 0 && x < plan.width() - 1 && y < plan.height() - 1;
}

// Wall pieces, cells joined side by side, that no chain of wall cells joins to the frame.
int count_hanging(const level_plan& plan) {
    std::vector<char> marked(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            // The frame's walls and all joined to them are marked first, so the second pass counts
            // a piece only at its first unmarked cell.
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
            // Each pair is looked at once, from its left or upper cell, and pairs with the frame
            // are left out. A plan of 4 x 3 has two inner cells; one wall and one open make 1
            // change in 2 cells, so 50.
            changes += inner(plan, x + 1, y) && wall(x, y) != wall(x + 1, y) ? 1 : 0;
            changes += inner(plan, x, y + 1) && wall(x, y) != wall(x, y + 1) ? 1 : 0;
        }
    }
    return cells == 0 ? 0 : 100.0 * changes / cells;
}

bool open_at(const level_plan& plan, int x, int y) {
    return inner(plan, x, y) && plan.at(x, y) != wall_cell;
}

std::string percent(double share) {
    return std::to_string(static_cast<int>(std::lround(100 * share))) + "%";
}

}  // namespace

std::pair<int, int> level_traits::door_stance(const level_plan& plan, cell d) {
    if (!open_at(plan, d.x, d.y)) {
        return {0, 0};
    }
    // The run through the door of open cells with a wall under each.
    const auto ledge = [&](int x) {
        // The open test comes first: it holds only for inner cells, so the row below is still
        // inside the plan.
        return open_at(plan, x, d.y) && plan.at(x, d.y + 1) == wall_cell;
    };
    int run = 0;
    // A door with no wall under it keeps a run of 0, even when the cells beside it have ground.
    if (ledge(d.x)) {
        int left = d.x;
        int right = d.x;
        while (ledge(left - 1)) {
            --left;
        }
        while (ledge(right + 1)) {
            ++right;
        }
        run = right - left + 1;
    }
    // Unlike the run, this room to the wall asks for no ground underfoot. With the door at x 4 and
    // cells 3 to 8 open, left is 1 and right 4, so the answer is 1.
    int left = 0;
    int right = 0;
    while (open_at(plan, d.x - left - 1, d.y)) {
        ++left;
    }
    while (open_at(plan, d.x + right + 1, d.y)) {
        ++right;
    }
    return {run, std::min(left, right)};
}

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
    // The inside test guards the lookup when the door is in the bottom row.
    t.door_on_ground = plan.inside(plan.door.x, plan.door.y + 1) &&
                       plan.at(plan.door.x, plan.door.y + 1) == wall_cell;
    std::tie(t.door_ledge, t.door_from_wall) = door_stance(plan, plan.door);
    return t;
}

std::string level_traits::needs_of(const level_plan& plan, const std::string& win,
                                   std::size_t state_limit, const std::atomic<bool>* stop) {
    // The proof is boiled down to its words, so that two levels can be compared by plain text.
    return level_concepts::prove(plan, win, state_limit, solver::default_memory_limit, stop)
        .words();
}

std::vector<std::vector<level_traits::cell>> level_traits::untouched_pieces(
    const level_plan& plan, const level_audit::rating& rated) {
    const int w = plan.width();
    std::vector<char> used(static_cast<std::size_t>(w) * plan.height(), 0);
    // Marks the cell and its eight neighbours, clipped to the plan, so a piece that only borders
    // the solution is ruled out too.
    const auto use_round = [&](cell c) {
        for (int y = c.y - 1; y <= c.y + 1; ++y) {
            for (int x = c.x - 1; x <= c.x + 1; ++x) {
                if (plan.inside(x, y)) {
                    used[y * w + x] = 1;
                }
            }
        }
    };
    for (const cell& c : rated.path) {
        use_round(c);
    }
    for (const cell& c : rated.crate_cells) {
        use_round(c);
    }
    // Keeps a flip from burying the start or the door, or from cutting the ground from under them.
    use_round(plan.start);
    use_round(plan.door);
    const auto wall = [&](int x, int y) { return plan.at(x, y) == wall_cell; };
    // On the edge: beside an inner cell of the other kind. The frame is no edge, or the sky
    // under the top row and the air along the sides would all count.
    const auto on_edge = [&](int x, int y) {
        for (const cell n : {cell{x - 1, y}, cell{x + 1, y}, cell{x, y - 1}, cell{x, y + 1}}) {
            if (inner(plan, n.x, n.y) && wall(n.x, n.y) != wall(x, y)) {
                return true;
            }
        }
        return false;
    };
    std::vector<char> candidate(used.size(), 0);
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            candidate[y * w + x] = !used[y * w + x] && on_edge(x, y) ? 1 : 0;
        }
    }
    std::vector<std::vector<cell>> pieces;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            if (!candidate[y * w + x]) {
                continue;
            }
            std::vector<cell> piece{{x, y}};
            // A cell is cleared as it joins a piece, so it is never listed twice and the scan
            // never starts a second piece from it.
            candidate[y * w + x] = 0;
            for (std::size_t k = 0; k < piece.size(); ++k) {
                // A copy, not a reference: push_back below may move the piece's cells in memory.
                const cell c = piece[k];
                for (const cell n : {cell{c.x - 1, c.y}, cell{c.x + 1, c.y}, cell{c.x, c.y - 1},
                                     cell{c.x, c.y + 1}}) {
                    // Only cells of the first one's kind join, so the wall and the open space
                    // along one edge become separate pieces, each flipped as a whole one way.
                    if (plan.inside(n.x, n.y) && candidate[n.y * w + n.x] &&
                        wall(n.x, n.y) == wall(x, y)) {
                        candidate[n.y * w + n.x] = 0;
                        piece.push_back(n);
                    }
                }
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

level_plan level_traits::flipped(const level_plan& plan, const std::vector<cell>& piece) {
    level_plan changed = plan;
    for (const cell& c : piece) {
        // The kind is read from the untouched plan, so a cell listed twice would still be turned
        // once. Whatever is not wall becomes wall.
        changed.set(c.x, c.y, plan.at(c.x, c.y) == wall_cell ? empty_cell : wall_cell);
    }
    return changed;
}

level_traits level_traits::of(const level_plan& plan, std::size_t state_limit,
                              const std::atomic<bool>* stop) {
    level_traits t = of_rated(plan, level_audit::rate(plan, state_limit, stop), state_limit, stop);
    // Without a solution there is no path to tell touched terrain from idle, so the pieces are not
    // tried.
    if (!t.rating.solved) {
        return t;
    }
    // What the level needs, proved only once a piece is found that keeps the moves.
    std::string needs;
    for (const std::vector<cell>& piece : untouched_pieces(plan, t.rating)) {
        const level_plan changed_plan = flipped(plan, piece);
        const level_audit::rating changed =
            level_audit::rate(changed_plan, state_limit, stop, nullptr,
                              solver::default_memory_limit, t.rating.states);
        // The moves must be equal, not just no more: terrain whose flip shortens the level was
        // doing something. This test also spares the costlier proof for most pieces that matter.
        if (changed.solved && changed.moves() == t.rating.moves()) {
            if (needs.empty()) {
                needs = needs_of(plan, t.rating.solution, state_limit, stop);
            }
            if (needs_of(changed_plan, changed.solution, state_limit, stop) == needs) {
                // Each piece is judged alone against the level as it stands, so flipping several
                // of them together may still change it.
                t.unused_terrain.insert(t.unused_terrain.end(), piece.begin(), piece.end());
            }
        }
        // A stop may have cut the last search or proof short, so the whole measure is turned into
        // one that gave up.
        if (stop && *stop) {
            t.rating.solved = false;
            t.rating.gave_up = true;
            return t;
        }
    }
    return t;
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
            // Crates count as open here; only wall does not.
            open += plan.at(x, y) != wall_cell ? 1 : 0;
        }
    }
    t.path_share = open == 0 ? 0 : static_cast<double>(t.path.size()) / open;
    // A crate that the figure can never come near cannot matter.
    std::vector<char> near(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    // Spreads from the start through all that is not wall, so a crate shut off by wall is spare
    // without a search.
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
            // The old solution failing without the crate does not prove the crate is needed, since
            // another as short may exist; only a search tells. One that ends unsolved leaves the
            // crate counted as needed.
            const level_audit::rating shorter = level_audit::rate(without, state_limit, stop);
            // Looked at before the result is used: a search cut short by the stop would otherwise
            // pass for proof that the crate matters.
            if (stop && *stop) {
                t.rating.solved = false;
                t.rating.gave_up = true;
                return t;
            }
            // Fewer moves count as well, since a crate can stand in the way of a shorter solution.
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
        // The flag changes at the first call. The list below is braced, so its entries are worked
        // out in order and the reason lands on "fewest moves".
        return said ? "none" : (said = true, "none: " + why);
    };
    const auto count = [](const std::vector<cell>& cells) { return std::to_string(cells.size()); };
    std::vector<std::string> all = {
        "size " + std::to_string(width) + " x " + std::to_string(height),
        "crates " + std::to_string(crates),
        "fewest moves " + solved(std::to_string(rating.moves())),
        "lifts " + solved(std::to_string(rating.lifts)),
        "hanging wall pieces " + std::to_string(hanging_pieces),
        "wall/open changes per 100 cells " +
            std::to_string(static_cast<int>(std::lround(wall_changes))),
        std::string("door on ground ") + (door_on_ground ? "yes" : "no"),
        "door ledge " + std::to_string(door_ledge),
        "door from the wall " + std::to_string(door_from_wall),
        "crates never lifted " + solved(count(never_lifted)),
        "crates whose removal keeps it as short " + solved(count(spare_crates)),
        "open cells passed " + solved(percent(path_share)),
        "unused terrain cells " + solved(count(unused_terrain)),
    };
    if (!unused_terrain.empty()) {
        std::string at = "unused terrain at";
        for (const cell& c : unused_terrain) {
            at += " " + seen_cell(width, c.x, c.y).text();
        }
        all.push_back(at);
    }
    return all;
}
