/*
 * Searches a level for a winning string of moves, replays that string under the rules of play to
 * measure it, and words what is wrong as lines of text. The stages run from cheap to costly: size
 * and shape are read straight off the plan, rate() then runs the solver, and solution_faults()
 * judges the rating that comes back. A rating gets its path, crate and idle-block figures from
 * play_through(), so they mean something only once solved is set. Functions that search or play
 * build a level of their own from the plan, so no grid is shared between calls.
 */
#include "search/level_audit.h"

#include <algorithm>

#include "level/level2.h"
#include "search/move_runner.h"
#include "level_format/seen_cell.h"
#include "search/solver.h"
#include "player/cell_rules.h"
#include "player/player.h"

namespace {

// Size of the screen's view of a level in play, in cells.
constexpr int widest = 40;
constexpr int tallest = 20;

// A cell as the designer names it.
std::string where(const level_plan& plan, const level_plan::cell& c) {
    return seen_cell(plan.width(), c.x, c.y).text();
}

// Adds the cells the figure passed from `from` to `to` in one step: a climb goes straight
// there, a walk or a fall goes down the column it ends in.
void add_once(level_plan::cell c, std::vector<level_plan::cell>& cells) {
    // A linear search keeps the cells in the order first met, which a sorted set would lose.
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) {
        cells.push_back(c);
    }
}

void add_passage(level_plan::cell from, level_plan::cell to, std::vector<level_plan::cell>& path) {
    const auto add = [&path](level_plan::cell c) { add_once(c, path); };
    // From (3, 2) to (4, 5) this adds (4, 2), (4, 3) and (4, 4), and the last line adds (4, 5). On
    // a climb from (3, 5) to (4, 4) the loop starts at row 4 and adds nothing. In a change of
    // column `from` itself is left out, having been added as the end of the step before.
    for (int y = std::min(from.y, to.y); y < to.y; ++y) {
        add({to.x, y});
    }
    add(to);
}

level_plan::cell figure_cell(const player& figure) {
    return {static_cast<int>(figure.get_x()), static_cast<int>(figure.get_y())};
}

// Replay `r.solution` on `level`, loaded from `plan`, counting what the figure does with blocks.
void play_through(const level_plan& plan, level2& level, level_audit::rating& r) {
    player figure;
    move_runner runner(level, figure);
    runner.start();
    // With both ends the same this adds one cell, the one the figure stands in after start().
    add_passage(figure_cell(figure), figure_cell(figure), r.path);
    std::vector<level_plan::cell> unmoved;
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (plan.at(x, y) == block_cell) {
                unmoved.push_back({x, y});
            }
        }
    }
    // Counted before the replay starts to take cells out of the list.
    r.blocks = static_cast<int>(unmoved.size());
    r.crate_cells = unmoved;
    bool won = runner.on_door();
    for (char letter : r.solution) {
        move next = move::none;
        move_of_letter(letter, &next);
        // Read before the step, which changes the figure in place; the tests below compare the two
        // states.
        const bool carried = figure.is_carrying();
        const float x = figure.get_x();
        const float y = figure.get_y();
        // Overwritten at each step, so the last move decides; with an empty solution the value
        // from start() stands.
        won = runner.step(next);
        add_passage({static_cast<int>(x), static_cast<int>(y)}, figure_cell(figure), r.path);
        if (!carried && figure.is_carrying()) {
            ++r.lifts;
        }
        // A move that leaves the figure in its cell is not counted, nor is one that ends with the
        // crate out of its hands.
        if (carried && figure.is_carrying() && (figure.get_x() != x || figure.get_y() != y)) {
            ++r.carried_steps;
        }
        // The carried crate is in the cell above the figure; rows count downwards, hence the - 1.
        if (figure.is_carrying()) {
            add_once({static_cast<int>(figure.get_x()), static_cast<int>(figure.get_y()) - 1},
                     r.crate_cells);
        }
        // The whole grid is read after every move, so a crate that came to rest away from the
        // figure is found too.
        for (int cy = 0; cy < plan.height(); ++cy) {
            for (int cx = 0; cx < plan.width(); ++cx) {
                if (level.check_cord(cx, cy) == block_cell) {
                    add_once({cx, cy}, r.crate_cells);
                }
            }
        }
        // A cell leaves the list at the first step that ends with no crate in it, and is not put
        // back if a crate lands there later. erase() returns the next element, so the iterator
        // advances only when the cell stays.
        for (auto c = unmoved.begin(); c != unmoved.end();) {
            c = level.check_cord(c->x, c->y) == block_cell ? c + 1 : unmoved.erase(c);
        }
    }
    r.idle_blocks = unmoved;
    r.won_in_play = won;
}

}  // namespace

level_audit::rating level_audit::rate(const level_plan& plan, std::size_t state_limit,
                                      const std::atomic<bool>* stop,
                                      std::atomic<std::size_t>* reached, std::size_t memory_limit,
                                      std::size_t expected_states) {
    rating r;
    made_level level = plan.make();
    solver search(*level);
    // The limits and the watch are set before run(), which is the search they apply to.
    search.watch(stop, reached);
    search.limit_memory(memory_limit);
    search.expect(expected_states);
    const solver::outcome outcome = search.run(state_limit);
    r.states = search.states();
    // Both flags false means that the search ended without finding a win or giving up: the level
    // is unsolvable.
    r.gave_up = outcome == solver::outcome::gave_up;
    r.solved = outcome == solver::outcome::solved;
    if (r.solved) {
        r.solution = search.moves();
        // The search leaves the level as loaded.
        play_through(plan, *level, r);
    }
    return r;
}

bool level_audit::wins(const level_plan& plan, const std::string& moves) {
    made_level level = plan.make();
    player figure;
    move_runner runner(*level, figure);
    runner.start();
    bool won = runner.on_door();
    // Stops at the first win, so letters after it are ignored; an empty string wins only when the
    // figure is on the door at the start.
    for (std::size_t i = 0; i < moves.size() && !won; ++i) {
        move next = move::none;
        move_of_letter(moves[i], &next);
        won = runner.step(next);
    }
    return won;
}

bool level_audit::needs_blocks(const level_plan& plan) {
    // Without blocks a state is the figure alone: a few thousand at most.
    made_level level = plan.walled().make();
    // For a plan of 40 x 20 the limit is 4 * 40 * 20 + 4 = 3204 states. Any outcome but solved
    // counts as needing the blocks.
    return solver(*level).run(4 * static_cast<std::size_t>(plan.width()) * plan.height() + 4) !=
           solver::outcome::solved;
}

std::vector<level_plan::cell> level_audit::cut_off(const level_plan& plan) {
    // One flag for each cell, row by row: in a plan 10 wide, cell (3, 2) is at 2 * 10 + 3 = 23.
    std::vector<char> reached(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    plan.mark_joined(plan.start.x, plan.start.y, false, reached);
    std::vector<level_plan::cell> cells;
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (!cell_rules::fixed(plan.at(x, y)) && !reached[y * plan.width() + x]) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

std::vector<std::string> level_audit::size_notes(const level_plan& plan) {
    const std::string size = std::to_string(plan.width()) + " x " + std::to_string(plan.height());
    // Tested first, so a plan of 2 x 50 is reported as too small and gets no second line.
    if (plan.width() < 3 || plan.height() < 3) {
        return {size + " is smaller than any level can be (3 x 3)"};
    }
    if (plan.width() > widest || plan.height() > tallest) {
        return {size + " is larger than the shipped levels (at most " + std::to_string(widest) +
                " x " + std::to_string(tallest) + ")"};
    }
    return {};
}

std::vector<level_plan::cell> level_audit::loose_crates(const level_plan& plan) {
    std::vector<level_plan::cell> cells;
    // The bottom row is left out, since the test reads the row beneath.
    for (int y = 0; y + 1 < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (plan.at(x, y) == block_cell && !cell_rules::holds_crate(plan.at(x, y + 1))) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

std::vector<std::string> level_audit::shape_faults(const level_plan& plan) {
    std::vector<std::string> lines;
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            // One test covers all four sides, so an open corner is reported once.
            const bool edge = x == 0 || y == 0 || x == plan.width() - 1 || y == plan.height() - 1;
            if (edge && !cell_rules::fixed(plan.at(x, y))) {
                lines.push_back("the frame is open at " + where(plan, {x, y}));
            }
        }
    }
    for (const auto& [name, c] : {std::pair{"start", plan.start}, std::pair{"door", plan.door}}) {
        // inside() comes first, so that at() is not asked here for a cell outside the plan.
        if (!plan.inside(c.x, c.y) || cell_rules::solid(plan.at(c.x, c.y))) {
            lines.push_back(std::string(name) + " " + where(plan, c) + " is not an empty cell");
        }
    }
    if (!cell_rules::solid(plan.at(plan.start.x, plan.start.y + 1))) {
        lines.push_back("the start " + where(plan, plan.start) + " is not on solid ground");
    }
    for (const level_plan::cell& c : loose_crates(plan)) {
        lines.push_back("the crate " + where(plan, c) + " rests on nothing");
    }
    return lines;
}

std::vector<std::string> level_audit::faults(const level_plan& plan, const demands& wanted,
                                             rating* found) {
    // A size outside the shipped set's is a fault for a level of the set, but never hides
    // another.
    std::vector<std::string> lines = size_notes(plan);
    const std::vector<std::string> shape = shape_faults(plan);
    lines.insert(lines.end(), shape.begin(), shape.end());
    // Only a shape fault ends the checks here, before any search and with `found` untouched; a
    // size note alone does not.
    if (!shape.empty()) {
        return lines;
    }
    const rating r = rate(plan, wanted.state_limit);
    // Handed over before the test of solved, so the caller also gets the rating of a search that
    // failed.
    if (found) {
        *found = r;
    }
    if (!r.solved) {
        lines.push_back(r.gave_up ? "no solution within " + std::to_string(r.states) + " states"
                                  : "unsolvable");
        return lines;
    }
    return solution_faults(plan, wanted, r);
}

std::vector<std::string> level_audit::solution_faults(const level_plan& plan, const demands& wanted,
                                                      const rating& r) {
    // `r` has to be a solved rating: in any other won_in_play is false and blocks is 0, which
    // would report a lost replay and skip the crate check.
    std::vector<std::string> lines;
    if (!r.won_in_play) {
        lines.push_back("the solution " + r.solution + " does not win in play");
    }
    // A level without crates has none to need.
    if (wanted.blocks_needed && r.blocks > 0 && !needs_blocks(plan)) {
        lines.push_back("won with every crate turned into a wall");
    }
    if (wanted.no_idle_parts) {
        if (!r.idle_blocks.empty()) {
            lines.push_back(std::to_string(r.idle_blocks.size()) + " of " +
                            std::to_string(r.blocks) +
                            " crates never lifted by the shortest solution, the first at " +
                            where(plan, r.idle_blocks.front()));
        }
        // cut_off() goes row by row from the top, so the first cell named is the leftmost of the
        // highest row concerned.
        const auto unreachable = cut_off(plan);
        if (!unreachable.empty()) {
            lines.push_back(std::to_string(unreachable.size()) +
                            " open cells cut off from the start, the first at " +
                            where(plan, unreachable.front()));
        }
    }
    return lines;
}
